// The native Wayland driver under a headless sway, where the display driver shows its faults:
// keys from a keyboard that has only just appeared, the output's scale changing under a running
// program, and the compositor going away. Runs under sway_session.sh with QUORVANE_LANE=wayland.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

std::string stderr_path(const char* name) {
    return std::string(STDERR_DIRECTORY) + "/quorvane-sway-" + name + ".stderr";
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

    std::unique_ptr<Desktop> desktop_;
};

// The libraries of the running process's memory map that name OpenGL or EGL.
std::string gl_libraries(pid_t pid) {
    return capture("grep -oE 'lib(GL|EGL|GLX|GLESv2)[^ ]*' /proc/" + std::to_string(pid) +
                   "/maps | sort -u");
}

// SDL's Wayland keyboard crashed when keys came from a keyboard that had just appeared (wtype
// makes a new virtual keyboard, with a key map of its own, for every call) right after the
// window mapped. Each start here sends its keys at once.
TEST_F(SwayDriverTest, KeysFromAFreshKeyboardRightAfterTheWindowMapsCrashNothing) {
    constexpr int kStarts = 30;
    for (int run = 0; run < kStarts; ++run) {
        ProgramProcess program;
        program.start(QUORVANE_EXECUTABLE, stderr_path("fresh-keyboard"));
        ASSERT_NE(wait_for_window(), 0u) << "start " << run << ": no window";
        ASSERT_EQ(std::system("wtype -k Tab 42 -k Tab"), 0);
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(program.wait_for_exit(0ms), -1)
            << "start " << run
            << ": the program ended: " << read_text_file(stderr_path("fresh-keyboard"));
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

// The output's scale set while a program runs: the program draws its window anew at that scale
// within a frame or so, in buffers of twice the pixels told to the compositor as buffer scale 2,
// so the window stays as large in the desktop's units and keeps taking keys; set back to 1, it is
// drawn at scale 1 again.
TEST_F(SwayDriverTest, BuffersFollowTheOutputsScaleSetAtRunTime) {
    ProgramProcess program;
    program.start(QUORVANE_EXECUTABLE, stderr_path("scale"), "WAYLAND_DEBUG=client");
    const WindowId window = wait_for_window();
    ASSERT_NE(window, 0u);
    std::this_thread::sleep_for(300ms);
    const auto box = desktop_->bounds(window);
    ASSERT_TRUE(box);
    const auto log = [] { return read_text_file(stderr_path("scale")); };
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
    const LastBuffer doubled = buffer_at(2);
    EXPECT_EQ(doubled.scale, 2);
    EXPECT_NEAR(doubled.width, 2 * box->width, 1);
    EXPECT_NEAR(doubled.height, 2 * box->height, 1);
    std::this_thread::sleep_for(300ms);
    const auto box_at_two = desktop_->bounds(window);
    ASSERT_TRUE(box_at_two);
    EXPECT_NEAR(box_at_two->width, box->width, 1) << "as large to the eye";
    EXPECT_NEAR(box_at_two->height, box->height, 1);
    desktop_->keys({"Tab"});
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
    if (std::system("command -v wl-copy >/dev/null && command -v wl-paste >/dev/null") != 0) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    program.start(QUORVANE_EXECUTABLE, stderr_path("clipboard"));
    ASSERT_NE(wait_for_window(), 0u);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(std::system("wl-copy 1500"), 0);
    desktop_->keys({"Tab", "ctrl+v"});  // Into the power field.
    desktop_->type("7");
    desktop_->keys({"ctrl+a", "ctrl+c"});
    EXPECT_EQ(capture("wl-paste -n"), "15007");
}

// What the user selects in a field is the primary selection that other programs read. (The
// paste the other way is a middle click, which the headless sway, having no pointer, cannot send.)
TEST_F(SwayDriverTest, TheSelectionIsOfferedAsThePrimarySelection) {
    if (std::system("command -v wl-paste >/dev/null") != 0) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    program.start(QUORVANE_EXECUTABLE, stderr_path("primary"));
    ASSERT_NE(wait_for_window(), 0u);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(std::system("wl-copy --primary 60"), 0);
    desktop_->keys({"Tab"});
    desktop_->type("1200");
    desktop_->keys({"shift+Home"});
    EXPECT_EQ(capture("wl-paste --primary -n"), "1200");
}

// A held key repeats at the compositor's rate after its delay (sway's 25 a second after 600 ms):
// held for 1.2 s, a digit comes about 16 times; at least 5 leaves room for a busy machine. The
// field's text is read back through the clipboard.
TEST_F(SwayDriverTest, AHeldKeyRepeats) {
    if (std::system("command -v wl-paste >/dev/null") != 0) {
        GTEST_SKIP() << "no wl-clipboard";
    }
    ProgramProcess program;
    program.start(QUORVANE_EXECUTABLE, stderr_path("repeat"));
    ASSERT_NE(wait_for_window(), 0u);
    std::this_thread::sleep_for(300ms);
    desktop_->keys({"Tab"});
    ASSERT_EQ(std::system("wtype -s 200 -P 1 -s 1200 -p 1 -s 200"), 0);
    desktop_->keys({"ctrl+a", "ctrl+c"});
    const std::string text = capture("wl-paste -n");
    EXPECT_GE(text.size(), 5u) << text;
    EXPECT_EQ(text.find_first_not_of('1'), std::string::npos) << text;
}

// A menu open while another window is activated ends (the compositor ends its popup, and the
// calculator loses the activation): back on the calculator, the menu's access key "a" is a plain
// key and opens no About box.
TEST_F(SwayDriverTest, AMenuEndsWhenAnotherWindowIsActivated) {
    ProgramProcess first;
    first.start(QUORVANE_EXECUTABLE, stderr_path("menu-first"));
    ASSERT_NE(wait_for_window(), 0u);
    ProgramProcess second;
    second.start(QUORVANE_EXECUTABLE, stderr_path("menu-second"));
    std::vector<WindowId> both;
    for (const auto until = Clock::now() + kPatience; both.size() < 2 && Clock::now() < until;) {
        both = desktop_->windows(kCaption);
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(both.size(), 2u);
    const auto focus = [](WindowId window) {
        return std::system(("swaymsg -q '[con_id=" + std::to_string(window) + "]' focus").c_str());
    };
    ASSERT_EQ(focus(both[0]), 0);
    std::this_thread::sleep_for(300ms);
    desktop_->keys({"alt+space"});
    ASSERT_EQ(focus(both[1]), 0);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(focus(both[0]), 0);
    std::this_thread::sleep_for(300ms);
    desktop_->keys({"a"});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(desktop_->windows("バージョン情報 Quorvane").empty());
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
    program.start(QUORVANE_EXECUTABLE, stderr_path("gone"));
    ASSERT_NE(wait_for_window(), 0u);
    std::this_thread::sleep_for(200ms);
    desktop_.reset();
    ASSERT_EQ(kill(std::atoi(sway), SIGKILL), 0);
    const int status = program.wait_for_exit(2s);
    ASSERT_NE(status, -1) << "still running 2 s after the compositor ended";
    EXPECT_EQ(status, 1);
    const std::string errors = read_text_file(stderr_path("gone"));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("Quorvane: ", 0), 0u) << errors;
}

}  // namespace
}  // namespace quorvane::test
