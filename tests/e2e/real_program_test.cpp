// The real Quorvane executable on an X server (run under xvfb-run), driven from outside with
// xdotool as a user would: it opens its window, takes keys, keeps Escape from doing anything,
// and ends with exit status 2 on Alt+F4 and on the desktop's close request; its primary
// selection crosses to other X clients. Without a display
// it says why in one line and ends with status 1.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/base/png_writer.h"
#include "tests/program/program_process.h"
#include "tests/x11/x11_client.h"

namespace quorvane::test {

namespace {

using namespace std::chrono_literals;

class RealProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!x11_.connected()) {
            GTEST_SKIP() << "no X server: run under xvfb-run";
        }
    }

    void start() { program_.start(QUORVANE_EXECUTABLE, STDERR_FILE); }

    // The calculator's window once it is shown and drawn, or 0 after a few seconds.
    unsigned long wait_for_window(const std::string& title, std::size_t count = 1) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto windows = x11_.find_windows(title);
            if (windows.size() >= count) {
                std::this_thread::sleep_for(300ms);  // Let the first frame be presented.
                return windows.back();
            }
            std::this_thread::sleep_for(50ms);
        }
        return 0;
    }

    // What the program wrote on standard error.
    static std::string errors() { return read_text_file(STDERR_FILE); }

    // The exit status, or -1 when the program has not ended within five seconds.
    int wait_for_exit() { return program_.wait_for_exit(5s); }

    static void xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
        std::this_thread::sleep_for(300ms);  // Let the program take and draw the input.
    }

    plat::draw::Surface grab(unsigned long window) {
        auto image = x11_.grab(window);
        EXPECT_TRUE(image.has_value());
        return image.value_or(plat::draw::Surface());
    }

    plat::driver::sdl::test::X11Client x11_;
    ProgramProcess program_;
};

bool same_pixels(const plat::draw::Surface& a, const plat::draw::Surface& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST_F(RealProgramTest, EnterComputesEscapeDoesNothingAndAltF4EndsWithStatusTwo) {
    start();
    const unsigned long window = wait_for_window("Quorvane");
    ASSERT_NE(window, 0u);
    const plat::draw::Surface opened = grab(window);

    xdotool("key Tab");
    xdotool("type 1000");
    xdotool("key Tab");
    xdotool("type 60");
    // On to OK, past the price field: a field's caret blinks, and the pictures compared below
    // must not catch it in two phases.
    xdotool("key Tab");
    xdotool("key Tab");
    xdotool("key Return");  // The label changes from the placeholder to the fee.
    const plat::draw::Surface computed = grab(window);
    EXPECT_FALSE(same_pixels(opened, computed));
    ASSERT_TRUE(
        plat::write_png_file(SCREENSHOT_FILE, computed.width, computed.height, computed.pixels)
            .ok());

    xdotool("key Escape");
    EXPECT_TRUE(same_pixels(computed, grab(window)));
    EXPECT_EQ(x11_.find_windows("Quorvane").size(), 1u);

    xdotool("key alt+F4");
    EXPECT_EQ(wait_for_exit(), 2);
}

TEST_F(RealProgramTest, TheDesktopsCloseRequestEndsWithStatusTwo) {
    start();
    const unsigned long window = wait_for_window("Quorvane");
    ASSERT_NE(window, 0u);
    x11_.request_close(window);
    EXPECT_EQ(wait_for_exit(), 2) << errors();
}

TEST_F(RealProgramTest, HelpShowsTheFrameworksMessageOwnedByTheCalculator) {
    start();
    const unsigned long calculator = wait_for_window("Quorvane");
    ASSERT_NE(calculator, 0u);
    xdotool("key F1");
    // The message box is captioned with the executable's name, the same as the calculator.
    const unsigned long box = wait_for_window("Quorvane", 2);
    ASSERT_NE(box, 0u);
    ASSERT_NE(box, calculator);
    // The desktop learns the owner, so that a window manager keeps the box over the calculator.
    EXPECT_EQ(x11_.transient_for(box), calculator);
    xdotool("key Return");
    ASSERT_EQ(x11_.find_windows("Quorvane").size(), 1u);
    // The keyboard is back with the calculator without anyone handing it over.
    xdotool("key alt+F4");
    EXPECT_EQ(wait_for_exit(), 2);
}

// The fee after typing 1000 W and 60 minutes, reached directly or with the message box and the
// About box opened and closed while the minutes field has the focus: the same picture only when
// the focus came back to that field each time.
TEST_F(RealProgramTest, FocusReturnsToTheFieldAfterTheMessageBoxAndTheAboutBox) {
    start();
    unsigned long window = wait_for_window("Quorvane");
    ASSERT_NE(window, 0u);
    xdotool("key Tab");
    xdotool("type 1000");
    xdotool("key Tab");
    xdotool("type 60");
    xdotool("key Return");
    const plat::draw::Surface direct = grab(window);
    xdotool("key alt+F4");
    ASSERT_EQ(wait_for_exit(), 2);

    start();
    window = wait_for_window("Quorvane");
    ASSERT_NE(window, 0u);
    xdotool("key Tab");
    xdotool("type 1000");
    xdotool("key Tab");
    xdotool("type 6");
    xdotool("key F1");
    ASSERT_NE(wait_for_window("Quorvane", 2), 0u);
    xdotool("key Return");
    xdotool("key alt+space a");
    const unsigned long about = wait_for_window("バージョン情報 Quorvane");
    ASSERT_NE(about, 0u);
    EXPECT_EQ(x11_.transient_for(about), window);
    xdotool("key Escape");
    ASSERT_TRUE(x11_.find_windows("バージョン情報 Quorvane").empty());
    xdotool("type 0");
    xdotool("key Return");
    EXPECT_TRUE(same_pixels(direct, grab(window)));
    xdotool("key alt+F4");
    EXPECT_EQ(wait_for_exit(), 2);
}

// The primary selection crosses to and from other X clients (xsel): what the user selects in a
// field is X's PRIMARY, and a middle click pastes PRIMARY into the field under the pointer.
TEST_F(RealProgramTest, PrimarySelectionCrossesBetweenTheProgramAndOthers) {
    if (std::system("command -v xsel > /dev/null") != 0) {
        GTEST_SKIP() << "no xsel";
    }
    start();
    const unsigned long window = wait_for_window("Quorvane");
    ASSERT_NE(window, 0u);
    xdotool("key Tab");
    xdotool("type 1200");
    xdotool("key shift+Home");
    EXPECT_EQ(plat::driver::sdl::test::run("timeout 5 xsel --output --primary"), "1200");

    ASSERT_EQ(std::system("printf 45 | xsel --input --primary"), 0);
    // The minutes field lies three quarters across the window and a little over a third down.
    const auto bounds = x11_.bounds(window);
    ASSERT_TRUE(bounds.has_value());
    xdotool("mousemove " + std::to_string(bounds->x + bounds->width * 3 / 4) + " " +
            std::to_string(bounds->y + bounds->height * 37 / 100));
    xdotool("click 2");
    // A digit typed after the paste, then the whole field selected, offers the field's text
    // back: "450" only when the paste went into the field and left the caret after it.
    xdotool("type 0");
    xdotool("key ctrl+a");
    EXPECT_EQ(plat::driver::sdl::test::run("timeout 5 xsel --output --primary"), "450");
    xdotool("key alt+F4");
    EXPECT_EQ(wait_for_exit(), 2);
}

// A session that names a Wayland compositor which does not answer (a stale WAYLAND_DISPLAY) falls
// back to the X server, silently.
TEST_F(RealProgramTest, ACompositorThatDoesNotAnswerLeavesTheXServer) {
    program_.start(QUORVANE_EXECUTABLE, STDERR_FILE, "WAYLAND_DISPLAY=quorvane-no-compositor");
    ASSERT_NE(wait_for_window("Quorvane"), 0u);
    EXPECT_EQ(errors(), "");
}

// Forced to Wayland with no compositor there, it says why and ends, rather than using X.
TEST_F(RealProgramTest, ForcedToAWaylandThatIsNotThereSaysWhyAndEndsWithStatusOne) {
    const std::string command = std::string("env WAYLAND_DISPLAY=quorvane-no-compositor ") +
                                "QUORVANE_DISPLAY=wayland " + QUORVANE_EXECUTABLE +
                                " 2>&1; echo \"status $?\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    pclose(pipe);
    EXPECT_EQ(output.rfind(
                  "Quorvane: cannot connect to the Wayland compositor quorvane-no-compositor", 0),
              0u)
        << output;
    EXPECT_EQ(output.substr(output.find('\n') + 1), "status 1\n") << output;
}

TEST(NoDisplayTest, SaysWhyInOneLineAndEndsWithStatusOne) {
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                QUORVANE_EXECUTABLE + " 2>&1; echo \"status $?\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    pclose(pipe);
    const std::size_t first_line_end = output.find('\n');
    ASSERT_NE(first_line_end, std::string::npos);
    EXPECT_EQ(output.substr(0, 10), "Quorvane: ");
    EXPECT_EQ(output.substr(first_line_end + 1), "status 1\n");
}

}  // namespace

}  // namespace quorvane::test
