// The desktop's settings for low vision as a GNOME desktop publishes them through the desktop
// portal, followed by the real program on a real desktop: high contrast, a larger text and (on
// sway) a larger pointer, each set before the program starts and changed while it runs. The
// settings are GNOME's gsettings keys, which the portal's GTK backend answers from; the lane runs
// under portal_session.sh inside its desktop's session script (x11_session.sh --wm with
// QUORVANE_LANE=wm, sway_session.sh with QUORVANE_LANE=wayland).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/draw/classic/colors.h"
#include "tests/lanes/desktop.h"
#include "tests/program/program_process.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long a window has to appear, or a change to show: generous, for a busy machine (the
// program itself takes a change within a second).
constexpr auto kPatience = 5s;
const std::string kCaption = "Quorvane";

// The gsettings keys, as `SCHEMA KEY`.
const std::string kHighContrast = "org.gnome.desktop.a11y.interface high-contrast";
const std::string kTextScale = "org.gnome.desktop.interface text-scaling-factor";
const std::string kCursorSize = "org.gnome.desktop.interface cursor-size";
const std::string kTheme = "org.gnome.desktop.interface gtk-theme";

// The least contrast between text and its background in a high-contrast scheme, and the least
// growth of the window's width that a text size of 1.5 makes (fonts grow by half, the caption's
// bar and the frame do not).
constexpr double kLeastContrast = 7.0;
constexpr double kLeastGrowth = 1.35;
constexpr int kLargeCursor = 48;

// The client area inside the calculator's window at scale 1: below the caption, inside the frame.
constexpr int kFrame = 8;
constexpr int kBelowCaption = 32;
// A point on the window's face with no control under it, for the pointer.
constexpr int kFaceX = 30;
constexpr int kFaceY = 230;

std::string lane() {
    const char* name = std::getenv("QUORVANE_LANE");
    return name != nullptr ? name : "";
}

std::string stderr_path() {
    return std::string(STDERR_DIRECTORY) + "/quorvane-settings-" + lane() + ".stderr";
}

bool gsettings(const std::string& verb, const std::string& key, const std::string& value = "") {
    return std::system(("gsettings " + verb + " " + key + " " + value).c_str()) == 0;
}

// The colours of the client area of `image`, most frequent first, with their counts.
std::vector<std::pair<std::uint32_t, std::size_t>> client_colours(
    const plat::draw::Surface& image) {
    std::map<std::uint32_t, std::size_t> counts;
    for (int y = kBelowCaption; y < image.height - kFrame; ++y) {
        for (int x = kFrame; x < image.width - kFrame; ++x) {
            ++counts[image.at(x, y) | 0xFF000000u];
        }
    }
    std::vector<std::pair<std::uint32_t, std::size_t>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

// What is wrong with `image` as a high-contrast window: its client area's background (its most
// frequent colour) must be black or white, and its text and lines (the next most frequent,
// which antialiased edges never outnumber) at least 7:1 against it; and `dark` where given says
// which of the two. Empty when nothing is.
std::string high_contrast_fault(const plat::draw::Surface& image, std::optional<bool> dark) {
    const auto colours = client_colours(image);
    if (colours.size() < 2) {
        return "the client area is of one colour (or empty): nothing drawn on it";
    }
    const std::uint32_t background = colours[0].first;
    if (background != 0xFF000000u && background != 0xFFFFFFFFu) {
        char text[64];
        std::snprintf(text, sizeof text, "the client area's background is %08X", background);
        return text;
    }
    if (dark && *dark != (background == 0xFF000000u)) {
        return *dark ? "black on white, not white on black" : "white on black, not black on white";
    }
    const double contrast = plat::draw::classic::contrast_ratio(background, colours[1].first);
    if (contrast < kLeastContrast) {
        char text[96];
        std::snprintf(text, sizeof text, "text %08X on %08X is at %.2f:1", colours[1].first,
                      background, contrast);
        return text;
    }
    return "";
}

// The widths of the images that the pointer's cursor surfaces were given, in the order of the
// program's protocol log (WAYLAND_DEBUG=client): each wl_shm buffer attached to a surface that
// wl_pointer.set_cursor names. Protocol ids are reused, so a buffer's width is that of its latest
// creation before the attach.
std::vector<int> cursor_widths(const std::string& log) {
    static const std::regex kSetCursor(R"(-> wl_pointer@\d+\.set_cursor\(\d+, wl_surface@(\d+),)");
    std::set<std::string> surfaces;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kSetCursor);
         it != std::sregex_iterator(); ++it) {
        surfaces.insert((*it)[1].str());
    }
    static const std::regex kLine(
        R"(-> wl_shm_pool@\d+\.create_buffer\(new id wl_buffer@(\d+), \d+, (\d+), )"
        R"(|-> wl_surface@(\d+)\.attach\(wl_buffer@(\d+),)");
    std::map<std::string, int> widths;
    std::vector<int> attached;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kLine);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& line = *it;
        if (line[1].matched) {
            widths[line[1].str()] = std::stoi(line[2].str());
        } else if (surfaces.count(line[3].str()) != 0 && widths.count(line[4].str()) != 0) {
            attached.push_back(widths[line[4].str()]);
        }
    }
    return attached;
}

class DesktopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop_ = open_desktop();
        if (!desktop_) {
            GTEST_SKIP() << "no desktop: run under the lane's session script and portal_session.sh";
        }
        reset();
    }

    void TearDown() override {
        program_.stop();
        if (desktop_) {
            reset();
        }
    }

    static void reset() {
        for (const std::string& key : {kHighContrast, kTextScale, kCursorSize, kTheme}) {
            EXPECT_TRUE(gsettings("reset", key)) << key;
        }
    }

    // Starts the program (with its Wayland protocol log on sway) and gives its window once it is
    // shown and drawn, or 0.
    WindowId open_calculator() {
        std::remove(stderr_path().c_str());
        program_.start(QUORVANE_EXECUTABLE, stderr_path(),
                       lane() == "wayland" ? "WAYLAND_DEBUG=client" : nullptr);
        for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
            const auto found = desktop_->windows(kCaption);
            if (!found.empty()) {
                std::this_thread::sleep_for(500ms);  // Let the first frame be presented.
                return found.back();
            }
            std::this_thread::sleep_for(50ms);
        }
        return 0;
    }

    // Whether the window shows high contrast (`wanted`; white on black where `dark`, black on
    // white where not) or not within the patience; `fault` says what was last wrong with it as
    // a high-contrast window.
    bool shows_high_contrast(WindowId window, bool wanted, std::string& fault,
                             std::optional<bool> dark = std::nullopt) {
        fault = "cannot read the window's pixels";
        for (const auto until = Clock::now() + kPatience;;) {
            const auto image = desktop_->grab(window);
            if (image) {
                fault = high_contrast_fault(*image, dark);
            }
            if ((image && fault.empty() == wanted) || Clock::now() >= until) {
                return image && fault.empty() == wanted;
            }
            std::this_thread::sleep_for(100ms);
        }
    }

    // The window's width once it reaches `least`, or its last width after the patience.
    int width_within(WindowId window, int least) {
        int width = 0;
        for (const auto until = Clock::now() + kPatience;;) {
            if (const auto box = desktop_->bounds(window)) {
                width = box->width;
            }
            if (width >= least || Clock::now() >= until) {
                return width;
            }
            std::this_thread::sleep_for(100ms);
        }
    }

    // The calculator's width at the default text size, from a run of its own.
    int default_width() {
        const WindowId window = open_calculator();
        const auto box = window != 0 ? desktop_->bounds(window) : std::nullopt;
        program_.stop();
        return box ? box->width : 0;
    }

    // The widths of the cursor images given so far, once `done` holds for them or the patience
    // is over; meanwhile the pointer is put on the window again and again, moved a little each
    // time, as a hand on the mouse moves it.
    template <typename Done>
    std::vector<int> cursor_widths_once(WindowId window, Done done) {
        std::vector<int> widths;
        for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
            step_ = (step_ + 1) % 8;
            EXPECT_TRUE(desktop_->click(window, kFaceX + step_, kFaceY));
            std::this_thread::sleep_for(200ms);
            widths = cursor_widths(read_text_file(stderr_path()));
            if (done(widths)) {
                break;
            }
        }
        return widths;
    }

    std::unique_ptr<Desktop> desktop_;
    ProgramProcess program_;
    int step_ = 0;
};

bool has_width(const std::vector<int>& widths, int width) {
    return std::find(widths.begin(), widths.end(), width) != widths.end();
}

std::string describe(const std::vector<int>& widths) {
    std::string text;
    for (const int width : widths) {
        text += std::to_string(width) + " ";
    }
    return text.empty() ? "none" : text;
}

TEST_F(DesktopSettingsTest, HighContrastSetBeforeStartAndChangedWhileRunning) {
    std::string fault;
    ASSERT_TRUE(gsettings("set", kHighContrast, "true"));
    WindowId window = open_calculator();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(shows_high_contrast(window, true, fault, false))
        << "set before the start: " << fault;
    ASSERT_TRUE(gsettings("set", kHighContrast, "false"));
    EXPECT_TRUE(shows_high_contrast(window, false, fault)) << "still high contrast once it is off";
    program_.stop();

    window = open_calculator();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(shows_high_contrast(window, false, fault)) << "high contrast without the setting";
    ASSERT_TRUE(gsettings("set", kHighContrast, "true"));
    EXPECT_TRUE(shows_high_contrast(window, true, fault, false))
        << "changed while running: " << fault;
    // The inverse theme asks for the dark high contrast.
    ASSERT_TRUE(gsettings("set", kTheme, "HighContrastInverse"));
    EXPECT_TRUE(shows_high_contrast(window, true, fault, true))
        << "the inverse theme while running: " << fault;
}

TEST_F(DesktopSettingsTest, LargerTextSetBeforeStartAndChangedWhileRunning) {
    const int normal = default_width();
    ASSERT_GT(normal, 0);
    const int least = static_cast<int>(normal * kLeastGrowth + 0.5);

    ASSERT_TRUE(gsettings("set", kTextScale, "1.5"));
    WindowId window = open_calculator();
    ASSERT_NE(window, 0u);
    EXPECT_GE(width_within(window, least), least) << "set before the start; normally " << normal;
    program_.stop();

    ASSERT_TRUE(gsettings("reset", kTextScale));
    window = open_calculator();
    ASSERT_NE(window, 0u);
    const auto before = desktop_->bounds(window);
    ASSERT_TRUE(before);
    ASSERT_LT(before->width, least) << "a larger text without the setting";
    ASSERT_TRUE(gsettings("set", kTextScale, "1.5"));
    EXPECT_GE(width_within(window, least), least) << "changed while running; normally " << normal;
}

// The cursor's image is read from the protocol log, which only the Wayland lane writes; on X11
// the display's own pointer stays.
TEST_F(DesktopSettingsTest, LargerPointerSetBeforeStartAndChangedWhileRunning) {
    if (lane() != "wayland") {
        GTEST_SKIP() << "the pointer's size is followed on Wayland only";
    }
    const auto large = [](const std::vector<int>& widths) {
        return has_width(widths, kLargeCursor);
    };
    const auto any = [](const std::vector<int>& widths) { return !widths.empty(); };
    ASSERT_TRUE(gsettings("set", kCursorSize, std::to_string(kLargeCursor)));
    WindowId window = open_calculator();
    ASSERT_NE(window, 0u);
    std::vector<int> widths = cursor_widths_once(window, large);
    EXPECT_TRUE(large(widths)) << "set before the start; cursor images " << describe(widths);
    program_.stop();

    ASSERT_TRUE(gsettings("reset", kCursorSize));
    window = open_calculator();
    ASSERT_NE(window, 0u);
    widths = cursor_widths_once(window, any);
    ASSERT_TRUE(any(widths)) << "no cursor image was set";
    ASSERT_FALSE(large(widths)) << "a large cursor without the setting: " << describe(widths);
    ASSERT_TRUE(gsettings("set", kCursorSize, std::to_string(kLargeCursor)));
    widths = cursor_widths_once(window, large);
    EXPECT_TRUE(large(widths)) << "changed while running; cursor images " << describe(widths);
}

}  // namespace
}  // namespace quorvane::test
