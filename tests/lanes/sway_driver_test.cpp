// The native Wayland driver under a headless sway, where the display driver shows its faults:
// keys from a keyboard that has only just appeared, the output's scale changing under a running
// program, the compositor going away, the pointer (its cursor image, popups that a click
// elsewhere ends, the primary selection's middle click) and an input method composing text
// (sway-input-method, sway_input_method.cpp). Runs under sway_session.sh with
// QUORVANE_LANE=wayland.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/lanes/desktop.h"
#include "tests/program/program_process.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = 5s;
const std::string kCaption = "Quorvane";
const std::string kAboutCaption = "バージョン情報 Quorvane";

std::string stderr_path(const char* name) {
    return std::string(STDERR_DIRECTORY) + "/quorvane-sway-" + name + ".stderr";
}

// What the program wrote to standard error under `name` so far.
std::string log_of(const char* name) {
    return read_text_file(stderr_path(name));
}

// Whether every one of `commands` is installed.
bool installed(std::initializer_list<const char*> commands) {
    return std::all_of(commands.begin(), commands.end(), [](const char* command) {
        return std::system(("command -v " + std::string(command) + " >/dev/null").c_str()) == 0;
    });
}

// The first xdg_popup that the protocol log `log` shows made, its name in `made[1]`.
bool find_popup(const std::string& log, std::smatch& made) {
    static const std::regex kPopup(R"(\.get_popup\(new id (xdg_popup@\d+),)");
    return std::regex_search(log, made, kPopup);
}

// What the program's standard error holds besides its own messages.
enum class Log { ErrorsOnly, WithProtocol };

// The power and price fields' boxes inside the calculator's window, in logical pixels (the
// window's surface coordinates at scale 1).
constexpr Box kPowerField{158, 38, 108, 32};
constexpr Box kPriceField{197, 230, 68, 30};
// A point on the caption icon, which opens the system menu, and one on the window's face with
// no control under it.
constexpr int kCaptionIconX = 12;
constexpr int kCaptionIconY = 12;
constexpr int kFaceX = 30;
constexpr int kFaceY = 230;
// The middle of the system menu's About item, in the calculator's window: the menu drops from
// the caption icon, and About is its last item.
constexpr int kAboutItemX = 100;
constexpr int kAboutItemY = 171;

// The most pixel columns with dark pixels that an empty field shows (its caret), and the least
// that an uncommitted text in it makes (its characters and its underline).
constexpr int kCaretColumns = 2;
constexpr int kCharacterColumns = 5;

// The number of pixel columns in `box` of the image that hold dark pixels.
int dark_columns(const plat::draw::Surface& image, const Box& box) {
    int columns = 0;
    for (int x = box.x; x < box.x + box.width && x < image.width; ++x) {
        bool dark = false;
        for (int y = box.y; y < box.y + box.height && y < image.height && !dark; ++y) {
            const std::uint32_t pixel = image.at(x, y);
            dark = ((pixel >> 16) & 0xFFu) + ((pixel >> 8) & 0xFFu) + (pixel & 0xFFu) < 3 * 0x80u;
        }
        columns += dark ? 1 : 0;
    }
    return columns;
}

// The inside of a field's box, without its sunken border.
Box inside(const Box& field) {
    constexpr int kBorder = 3;
    return Box{field.x + kBorder, field.y + kBorder, field.width - 2 * kBorder,
               field.height - 2 * kBorder};
}

class SwayDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop_ = open_desktop();
        if (!desktop_) {
            GTEST_SKIP() << "no sway: run under sway_session.sh";
        }
    }

    // The calculator's window once sway shows it (polled often: the keys must come right after
    // it maps), or 0 after the patience.
    WindowId wait_for_window() {
        for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
            const auto found = desktop_->windows(kCaption);
            if (!found.empty()) {
                return found.back();
            }
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }

    // Starts the program with its standard error under `name`, and with the Wayland client's
    // protocol log there too when asked.
    static void start(ProgramProcess& program, const char* name, Log log = Log::ErrorsOnly) {
        program.start(QUORVANE_EXECUTABLE, stderr_path(name),
                      log == Log::WithProtocol ? "WAYLAND_DEBUG=client" : nullptr);
    }

    // Lets a window that has just mapped or taken the focus settle: sway configures it and the
    // program draws it.
    static void settle() { std::this_thread::sleep_for(300ms); }

    // Starts the program and gives its window once sway shows it and it has settled, or 0.
    WindowId open_calculator(ProgramProcess& program, const char* name, Log log = Log::ErrorsOnly) {
        start(program, name, log);
        const WindowId window = wait_for_window();
        if (window != 0) {
            settle();
        }
        return window;
    }

    // The windows with `caption` once there are `count` of them, or as many as there are after
    // the patience.
    std::vector<WindowId> wait_for_windows(const std::string& caption, std::size_t count) {
        std::vector<WindowId> found;
        for (const auto until = Clock::now() + kPatience;
             found.size() < count && Clock::now() < until;) {
            found = desktop_->windows(caption);
            std::this_thread::sleep_for(50ms);
        }
        return found;
    }

    // Gives `window` the focus through sway and lets it settle; sway's exit status.
    static int focus(WindowId window) {
        const int status =
            std::system(("swaymsg -q '[con_id=" + std::to_string(window) + "]' focus").c_str());
        settle();
        return status;
    }

    // Puts the pointer at (x, y) of the desktop, as sway's cursor command warps it (neither may
    // be 0: sway leaves such a coordinate as it was), and lets the program take the motion.
    static bool move_pointer(int x, int y) {
        const int status = std::system(
            ("swaymsg -q seat seat0 cursor set " + std::to_string(x) + " " + std::to_string(y))
                .c_str());
        std::this_thread::sleep_for(100ms);
        return status == 0;
    }

    // Moves the focus from the window's face into the power field, its first.
    void tab_into_power_field() { desktop_->keys({"Tab"}); }

    // The text of the focused field, read back through the clipboard.
    std::string field_text() {
        desktop_->keys({"ctrl+a", "ctrl+c"});
        return capture("wl-paste -n");
    }

    std::unique_ptr<Desktop> desktop_;
};

// The libraries of the running process's memory map that name OpenGL or EGL.
std::string gl_libraries(pid_t pid) {
    return capture("grep -oE 'lib(GL|EGL|GLX|GLESv2)[^ ]*' /proc/" + std::to_string(pid) +
                   "/maps | sort -u");
}

// Keys from a keyboard that has just appeared (wtype makes a new virtual keyboard, with a key map
// of its own, for every call) right after the window mapped: the driver takes each new key map
// as it comes, before the keys that follow it. Each start here sends its keys at once.
TEST_F(SwayDriverTest, KeysFromAFreshKeyboardRightAfterTheWindowMapsCrashNothing) {
    constexpr int kStarts = 30;
    for (int run = 0; run < kStarts; ++run) {
        ProgramProcess program;
        start(program, "fresh-keyboard");
        ASSERT_NE(wait_for_window(), 0u) << "start " << run << ": no window";
        ASSERT_EQ(std::system("wtype -k Tab 42 -k Tab"), 0);
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(program.wait_for_exit(0ms), -1)
            << "start " << run << ": the program ended: " << log_of("fresh-keyboard");
        if (run == 0) {
            // Software presentation: nothing of OpenGL is even loaded.
            EXPECT_EQ(gl_libraries(program.pid()), "");
        }
    }
}

// The last buffer that the protocol log shows the program making, as width and height in
// pixels, and the buffer scale it last set (1 when none).
struct LastBuffer {
    int width = 0;
    int height = 0;
    int scale = 1;
};

LastBuffer last_buffer(const std::string& log) {
    static const std::regex kCreate(R"(create_buffer\(new id wl_buffer@\d+, 0, (\d+), (\d+),)");
    static const std::regex kScale(R"(set_buffer_scale\((\d+)\))");
    LastBuffer last;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kCreate);
         it != std::sregex_iterator(); ++it) {
        last.width = std::stoi((*it)[1].str());
        last.height = std::stoi((*it)[2].str());
    }
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kScale);
         it != std::sregex_iterator(); ++it) {
        last.scale = std::stoi((*it)[1].str());
    }
    return last;
}

// The output's scale set while a program runs: the program lays its window out and draws it anew
// at that scale within a frame or so, in buffers of exactly twice its new logical size told to
// the compositor as buffer scale 2, and keeps taking keys; set back to 1, it is drawn at scale 1
// again, as large as it first was.
TEST_F(SwayDriverTest, BuffersFollowTheOutputsScaleSetAtRunTime) {
    ProgramProcess program;
    const WindowId window = open_calculator(program, "scale", Log::WithProtocol);
    ASSERT_NE(window, 0u);
    const auto box = desktop_->bounds(window);
    ASSERT_TRUE(box);
    const auto log = [] { return log_of("scale"); };
    EXPECT_NEAR(last_buffer(log()).width, box->width, 1) << "drawn at scale 1";

    // Waits until the last buffer is `factor` times the window's logical size (the odd pixel of
    // padding aside), and gives the last buffer then.
    const auto buffer_at = [&](int factor) {
        LastBuffer last;
        for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
            last = last_buffer(log());
            if (std::abs(last.width - factor * box->width) <= 1 && last.scale == factor) {
                break;
            }
            std::this_thread::sleep_for(50ms);
        }
        return last;
    };

    ASSERT_EQ(std::system("swaymsg -q output HEADLESS-1 scale 2"), 0);
    struct ScaleBack {
        ~ScaleBack() { static_cast<void>(std::system("swaymsg -q output HEADLESS-1 scale 1")); }
    } scale_back;
    LastBuffer doubled = buffer_at(2);
    EXPECT_EQ(doubled.scale, 2);
    settle();
    doubled = last_buffer(log());
    const auto box_at_two = desktop_->bounds(window);
    ASSERT_TRUE(box_at_two);
    EXPECT_EQ(doubled.width, 2 * box_at_two->width);
    EXPECT_EQ(doubled.height, 2 * box_at_two->height);
    tab_into_power_field();
    EXPECT_EQ(program.wait_for_exit(0ms), -1) << "the program ended when the scale changed";

    ASSERT_EQ(std::system("swaymsg -q output HEADLESS-1 scale 1"), 0);
    const LastBuffer back = buffer_at(1);
    EXPECT_EQ(back.scale, 1);
    EXPECT_EQ(back.width, box->width);
    EXPECT_EQ(back.height, box->height);
    program.stop();
}

// The clipboard goes both ways through the compositor: text that another program copied is
// pasted into a field, and the field's text copied in the program is what another program reads.
TEST_F(SwayDriverTest, ClipboardCrossesBetweenTheProgramAndOthers) {
    if (!installed({"wl-copy", "wl-paste"})) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    ASSERT_NE(open_calculator(program, "clipboard"), 0u);
    ASSERT_EQ(std::system("wl-copy 1500"), 0);
    desktop_->keys({"Tab", "ctrl+v"});  // Into the power field, and paste there.
    desktop_->type("7");
    EXPECT_EQ(field_text(), "15007");
}

// What the user selects in a field, with the keyboard or by dragging over it, is the primary
// selection that other programs read.
TEST_F(SwayDriverTest, TheSelectionIsOfferedAsThePrimarySelection) {
    if (!installed({"wl-paste"})) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    const WindowId calculator = open_calculator(program, "primary");
    ASSERT_NE(calculator, 0u);
    ASSERT_EQ(std::system("wl-copy --primary 60"), 0);
    tab_into_power_field();
    desktop_->type("1200");
    desktop_->keys({"shift+Home"});
    EXPECT_EQ(capture("wl-paste --primary -n"), "1200");

    // The pointer selects the price field's text (its default) from its end to its start. wtype
    // held Shift through the modifiers alone, with no key event for its release: the click must
    // not take Shift for held and extend a selection instead.
    ASSERT_TRUE(desktop_->drag(calculator, kPriceField.x + kPriceField.width - 4,
                               kPriceField.centre_y(), 4 - kPriceField.width, 0));
    EXPECT_EQ(capture("wl-paste --primary -n"), "26");
}

// A middle click into a field pastes the primary selection that another program offers.
TEST_F(SwayDriverTest, AMiddleClickPastesThePrimarySelection) {
    if (!installed({"wl-copy", "wl-paste"})) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    const WindowId calculator = open_calculator(program, "middle-click");
    ASSERT_NE(calculator, 0u);
    ASSERT_EQ(std::system("wl-copy --primary 1500"), 0);
    ASSERT_TRUE(desktop_->middle_click(calculator, kPowerField.centre_x(), kPowerField.centre_y()));
    EXPECT_EQ(field_text(), "1500");
}

// The pointer entering the window gets the cursor theme's arrow: a surface with a buffer,
// handed to wl_pointer.set_cursor with the enter event's serial.
TEST_F(SwayDriverTest, ThePointerEnteringTheWindowGetsACursorImage) {
    ProgramProcess program;
    const WindowId calculator = open_calculator(program, "cursor", Log::WithProtocol);
    ASSERT_NE(calculator, 0u);
    ASSERT_TRUE(desktop_->click(calculator, kFaceX, kFaceY));
    const std::string log = log_of("cursor");
    std::smatch enter;
    ASSERT_TRUE(std::regex_search(log, enter, std::regex(R"(wl_pointer@\d+\.enter\((\d+), )")))
        << "the pointer never entered the window";
    std::smatch cursor;
    ASSERT_TRUE(std::regex_search(
        log, cursor, std::regex(R"(-> wl_pointer@\d+\.set_cursor\((\d+), wl_surface@(\d+), )")))
        << "no cursor image was set";
    EXPECT_EQ(cursor[1].str(), enter[1].str()) << "set_cursor names another serial than enter's";
    EXPECT_NE(log.find("-> wl_surface@" + cursor[2].str() + ".attach(wl_buffer@"),
              std::string::npos)
        << "the cursor's surface has no image";
}

// One image that the protocol log shows committed on the cursor's surface: where in the log, at
// which buffer scale, the serial of the set_cursor that showed it (empty when none did), and the
// serial and place of the last wl_pointer.enter before it.
struct CursorImage {
    std::size_t at = 0;
    int scale = 1;
    std::string serial;
    std::string enter_serial;
    std::size_t enter_at = 0;
};

// The images committed with a new buffer on the cursor's surface, `wl_surface@<surface>`, in the
// order of the log. The buffer scale is the surface's state: it holds until it is set again.
std::vector<CursorImage> cursor_images(const std::string& log, const std::string& surface) {
    const std::regex kLine("-> wl_surface@" + surface +
                           R"(\.(?:(attach)\(wl_buffer@|set_buffer_scale\((\d+)\)|(commit)\(\)))" +
                           R"(|-> wl_pointer@\d+\.set_cursor\((\d+), wl_surface@)" + surface +
                           R"(,|wl_pointer@\d+\.enter\((\d+), )");
    std::vector<CursorImage> images;
    CursorImage pending;  // The surface's state and the last enter, for the next commit.
    bool attached = false;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kLine);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& line = *it;
        const auto at = static_cast<std::size_t>(line.position(0));
        if (line[1].matched) {
            attached = true;
        } else if (line[2].matched) {
            pending.scale = std::stoi(line[2].str());
        } else if (line[3].matched && attached) {
            pending.at = at;
            images.push_back(pending);
            attached = false;
        } else if (line[4].matched && !images.empty() && images.back().serial.empty()) {
            images.back().serial = line[4].str();
        } else if (line[5].matched) {
            pending.enter_serial = line[5].str();
            pending.enter_at = at;
        }
    }
    return images;
}

// The first image at `scale` that the cursor's surface shows, set with a serial, after `from` in
// the log.
std::optional<CursorImage> cursor_image_at(const std::string& log, const std::string& surface,
                                           int scale, std::size_t from) {
    for (const CursorImage& image : cursor_images(log, surface)) {
        if (image.at >= from && image.scale == scale && !image.serial.empty()) {
            return image;
        }
    }
    return std::nullopt;
}

// The arrow is drawn at the scale of the window under it: at buffer scale 1 first; once the
// output's scale is 2 under the running program, on a buffer at buffer scale 2, whether the
// pointer stays on the window (sway sends a new enter as the output changes, before the window
// has its new scale) or comes back onto it; at 1 again when the scale goes back. Each is set with
// the serial of the latest enter.
TEST_F(SwayDriverTest, TheCursorFollowsTheScaleOfTheWindowUnderIt) {
    ProgramProcess program;
    const WindowId calculator = open_calculator(program, "cursor-scale", Log::WithProtocol);
    ASSERT_NE(calculator, 0u);
    const auto log = [] { return log_of("cursor-scale"); };
    ASSERT_TRUE(desktop_->click(calculator, kFaceX, kFaceY));
    const std::string entered = log();
    std::smatch cursor;
    ASSERT_TRUE(std::regex_search(
        entered, cursor, std::regex(R"(-> wl_pointer@\d+\.set_cursor\(\d+, wl_surface@(\d+), )")))
        << "no cursor image was set";
    const std::string surface = cursor[1].str();
    const auto at_one = cursor_images(entered, surface);
    ASSERT_FALSE(at_one.empty()) << "the cursor's surface has no image";
    for (const CursorImage& image : at_one) {
        EXPECT_EQ(image.scale, 1) << "before the scale changed";
    }

    // Waits for an image at `scale` after `from` in the log.
    const auto wait_for_image = [&](int scale, std::size_t from) {
        std::optional<CursorImage> found;
        for (const auto until = Clock::now() + kPatience; !found && Clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
            found = cursor_image_at(log(), surface, scale, from);
        }
        return found;
    };
    ASSERT_EQ(std::system("swaymsg -q output HEADLESS-1 scale 2"), 0);
    struct ScaleBack {
        ~ScaleBack() { static_cast<void>(std::system("swaymsg -q output HEADLESS-1 scale 1")); }
    } scale_back;
    const auto stayed = wait_for_image(2, entered.size());
    ASSERT_TRUE(stayed) << "the arrow kept scale 1 while the pointer stayed on the window";
    EXPECT_EQ(stayed->serial, stayed->enter_serial) << "set_cursor names another than the enter";

    settle();
    const auto box = desktop_->bounds(calculator);
    ASSERT_TRUE(box);
    ASSERT_GT(box->x, 1) << "no bare desktop left of the window";
    ASSERT_TRUE(move_pointer(1, box->y + kFaceY));
    const std::size_t left = log().size();
    ASSERT_TRUE(move_pointer(box->x + kFaceX, box->y + kFaceY));
    const auto back = wait_for_image(2, left);
    ASSERT_TRUE(back) << "the pointer came back onto the window at scale 2 without the arrow";
    EXPECT_GE(back->enter_at, left) << "set for no enter of its own";
    EXPECT_EQ(back->serial, back->enter_serial);

    const std::size_t doubled = log().size();
    ASSERT_EQ(std::system("swaymsg -q output HEADLESS-1 scale 1"), 0);
    EXPECT_TRUE(wait_for_image(1, doubled)) << "the arrow kept scale 2 once the scale was 1 again";
    program.stop();
}

// The system menu that a click on the caption icon opens is an xdg_popup, which a click
// anywhere but on the menu ends: on the calculator's face the program ends it and the calculator
// keeps the focus; on the bare desktop sway ends it (popup_done) and takes the focus off every
// window, and the calculator focused again has the keys in its field once more, not in the menu.
TEST_F(SwayDriverTest, AClickOutsideEndsTheSystemMenu) {
    if (!installed({"wl-paste"})) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    const WindowId calculator = open_calculator(program, "popup", Log::WithProtocol);
    ASSERT_NE(calculator, 0u);
    const auto box = desktop_->bounds(calculator);
    ASSERT_TRUE(box.has_value());
    tab_into_power_field();

    struct Case {
        const char* name;
        int x;  // Where the click goes, in the calculator's window.
        int y;
        bool compositor_ends;  // Else the program does, on a click of its own window.
    };
    const Case cases[] = {
        {"on the calculator's face", kFaceX, kFaceY, false},
        {"on the bare desktop", box->width + 100, box->height / 2, true},
    };
    std::size_t read = 0;  // The part of the log that earlier cases have read.
    for (const Case& where : cases) {
        SCOPED_TRACE(where.name);
        ASSERT_TRUE(desktop_->click(calculator, kCaptionIconX, kCaptionIconY));
        const std::string opened = log_of("popup").substr(read);
        std::smatch made;
        ASSERT_TRUE(find_popup(opened, made)) << "the menu is no xdg_popup";
        const std::string popup = made[1].str();
        const std::string destroyed = "-> " + popup + ".destroy()";
        const auto after_made = static_cast<std::size_t>(made.position(0));
        EXPECT_NE(opened.find("-> " + popup + ".grab(", after_made), std::string::npos)
            << "the menu took no grab";
        EXPECT_EQ(opened.find(destroyed, after_made), std::string::npos)
            << "the menu ended at once";

        ASSERT_TRUE(desktop_->click(calculator, where.x, where.y));
        const std::string all = log_of("popup");
        const std::string closed = all.substr(read);
        EXPECT_EQ(closed.find(popup + ".popup_done()", after_made) != std::string::npos,
                  where.compositor_ends);
        EXPECT_NE(closed.find(destroyed, after_made), std::string::npos) << "the menu did not end";
        if (!where.compositor_ends) {
            EXPECT_EQ(desktop_->active(), std::optional<WindowId>(calculator));
        }
        read = all.size();
    }
    ASSERT_EQ(focus(calculator), 0);
    desktop_->type("75");
    EXPECT_EQ(field_text(), "75") << "the keys went elsewhere than the power field";
    EXPECT_TRUE(desktop_->windows(kAboutCaption).empty());
    EXPECT_EQ(program.wait_for_exit(0ms), -1);
}

// A click on an item of the system menu, in the popup's own surface, chooses it: About opens
// the About box, and the menu ends.
TEST_F(SwayDriverTest, AClickOnTheSystemMenusAboutItemOpensTheAboutBox) {
    ProgramProcess program;
    const WindowId calculator = open_calculator(program, "menu-item", Log::WithProtocol);
    ASSERT_NE(calculator, 0u);
    ASSERT_TRUE(desktop_->click(calculator, kCaptionIconX, kCaptionIconY));
    ASSERT_TRUE(desktop_->click(calculator, kAboutItemX, kAboutItemY));
    EXPECT_EQ(wait_for_windows(kAboutCaption, 1).size(), 1u)
        << "the About item did not open the About box";
    const std::string log = log_of("menu-item");
    std::smatch made;
    ASSERT_TRUE(find_popup(log, made));
    EXPECT_NE(log.find("-> " + made[1].str() + ".destroy()"), std::string::npos)
        << "the menu stayed";
}

// An input method composes into the focused field: its uncommitted text is shown in the field,
// its committed full-width digits become the field's text as they are, and the caret's rectangle
// that the program gives it lies within the field.
TEST_F(SwayDriverTest, AnInputMethodComposesIntoTheField) {
    if (!installed({"wl-paste"})) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    const WindowId calculator = open_calculator(program, "input-method", Log::WithProtocol);
    ASSERT_NE(calculator, 0u);
    tab_into_power_field();
    const plat::draw::Surface empty = desktop_->grab(calculator).value_or(plat::draw::Surface{});
    ASSERT_LE(dark_columns(empty, inside(kPowerField)), kCaretColumns) << "the field is not empty";

    // The input method composes, and holds its uncommitted text until the field has been
    // looked at; then it commits.
    FILE* method =
        popen(SWAY_INPUT_METHOD_TOOL " active preedit ２ hold commit １２００ wait 300", "we");
    ASSERT_NE(method, nullptr);
    int shown = 0;
    for (const auto until = Clock::now() + kPatience;
         shown < kCharacterColumns && Clock::now() < until;) {
        std::this_thread::sleep_for(100ms);
        const auto image = desktop_->grab(calculator);
        shown = image ? dark_columns(*image, inside(kPowerField)) : 0;
    }
    std::fputs("\n", method);
    EXPECT_EQ(pclose(method), 0) << "the input method failed";
    EXPECT_GE(shown, kCharacterColumns) << "the uncommitted text is not shown: " << shown;
    EXPECT_EQ(field_text(), "１２００");

    static const std::regex kRectangle(
        R"(zwp_text_input_v3@\d+\.set_cursor_rectangle\((-?\d+), (-?\d+), (\d+), (\d+)\))");
    const std::string log = log_of("input-method");
    std::optional<Box> caret;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kRectangle);
         it != std::sregex_iterator(); ++it) {
        caret = Box{std::stoi((*it)[1].str()), std::stoi((*it)[2].str()), std::stoi((*it)[3].str()),
                    std::stoi((*it)[4].str())};
    }
    ASSERT_TRUE(caret.has_value()) << "the program gave the input method no caret rectangle";
    EXPECT_TRUE(kPowerField.contains(*caret))
        << caret->x << "," << caret->y << " " << caret->width << "x" << caret->height;
    EXPECT_EQ(program.wait_for_exit(0ms), -1);
}

// The input method goes away while its text is uncommitted: the program lives on, the
// uncommitted text goes (nothing of it is inserted), keys still reach the field, and an input
// method that comes back is taken again.
TEST_F(SwayDriverTest, AnInputMethodEndingMidCompositionLeavesTheFieldAsItWas) {
    if (!installed({"wl-paste"})) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    const WindowId calculator = open_calculator(program, "input-method-gone");
    ASSERT_NE(calculator, 0u);
    tab_into_power_field();
    ASSERT_EQ(std::system(SWAY_INPUT_METHOD_TOOL " active preedit １２３ wait 300"), 0);
    settle();
    ASSERT_EQ(program.wait_for_exit(0ms), -1) << "the program ended with the input method";
    const plat::draw::Surface after = desktop_->grab(calculator).value_or(plat::draw::Surface{});
    EXPECT_LE(dark_columns(after, inside(kPowerField)), kCaretColumns)
        << "the uncommitted text stayed";
    desktop_->type("5");
    // An input method that comes back composes into the field again.
    EXPECT_EQ(std::system(SWAY_INPUT_METHOD_TOOL " active commit 7 wait 100"), 0);
    EXPECT_EQ(field_text(), "57");
}

// The focus goes to another window and comes back while an input method runs: the input method
// is activated for the field again and its text arrives (sway's text input stayed enabled across
// the leave, and a second enable was taken for no change).
TEST_F(SwayDriverTest, AnInputMethodComposesAgainWhenTheFocusComesBack) {
    if (!installed({"wl-paste"})) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess first;
    start(first, "input-method-first");
    ASSERT_NE(wait_for_window(), 0u);
    ProgramProcess second;
    start(second, "input-method-second");
    const std::vector<WindowId> both = wait_for_windows(kCaption, 2);
    ASSERT_EQ(both.size(), 2u);
    ASSERT_EQ(focus(both[0]), 0);
    tab_into_power_field();

    // The input method waits, active, while the focus goes and comes back; then it must be
    // active again to commit.
    FILE* method = popen(SWAY_INPUT_METHOD_TOOL " active hold active commit 7 wait 100", "we");
    ASSERT_NE(method, nullptr);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(focus(both[1]), 0);
    ASSERT_EQ(focus(both[0]), 0);
    std::fputs("\n", method);
    EXPECT_EQ(pclose(method), 0) << "the input method was not activated again";
    EXPECT_EQ(field_text(), "7");
}

// A held key repeats at the compositor's rate after its delay (sway's 25 a second after 600 ms):
// held for 1.2 s, a digit comes about 16 times; at least 5 leaves room for a busy machine. The
// field's text is read back through the clipboard.
TEST_F(SwayDriverTest, AHeldKeyRepeats) {
    if (!installed({"wl-paste"})) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    ASSERT_NE(open_calculator(program, "repeat"), 0u);
    tab_into_power_field();
    ASSERT_EQ(std::system("wtype -s 200 -P 1 -s 1200 -p 1 -s 200"), 0);
    const std::string text = field_text();
    EXPECT_GE(text.size(), 5u) << text;
    EXPECT_EQ(text.find_first_not_of('1'), std::string::npos) << text;
}

// A menu open while another window is activated ends (the compositor ends its popup, and the
// calculator loses the activation): back on the calculator, the menu's access key "a" is a plain
// key and opens no About box.
TEST_F(SwayDriverTest, AMenuEndsWhenAnotherWindowIsActivated) {
    ProgramProcess first;
    start(first, "menu-first");
    ASSERT_NE(wait_for_window(), 0u);
    ProgramProcess second;
    start(second, "menu-second");
    const std::vector<WindowId> both = wait_for_windows(kCaption, 2);
    ASSERT_EQ(both.size(), 2u);
    ASSERT_EQ(focus(both[0]), 0);
    desktop_->keys({"alt+space"});
    ASSERT_EQ(focus(both[1]), 0);
    ASSERT_EQ(focus(both[0]), 0);
    desktop_->keys({"a"});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(desktop_->windows(kAboutCaption).empty());
    EXPECT_EQ(first.wait_for_exit(0ms), -1);
}

// The compositor ends under the program, as when the session ends: one line on standard error
// and exit status 1 within 2 s, as on X11. It ends the session's sway, so it runs on its own.
TEST_F(SwayDriverTest, CompositorGoneEndsWithinTwoSecondsWithOneLineAndStatusOne) {
    const char* sway = std::getenv("QUORVANE_COMPOSITOR_PID");
    if (sway == nullptr || std::atoi(sway) <= 0) {
        GTEST_SKIP() << "the session script does not say which process sway is";
    }
    ProgramProcess program;
    start(program, "gone");
    ASSERT_NE(wait_for_window(), 0u);
    std::this_thread::sleep_for(200ms);
    desktop_.reset();
    ASSERT_EQ(kill(std::atoi(sway), SIGKILL), 0);
    const int status = program.wait_for_exit(2s);
    ASSERT_NE(status, -1) << "still running 2 s after the compositor ended";
    EXPECT_EQ(status, 1);
    const std::string errors = log_of("gone");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("Quorvane: ", 0), 0u) << errors;
}

}  // namespace
}  // namespace quorvane::test
