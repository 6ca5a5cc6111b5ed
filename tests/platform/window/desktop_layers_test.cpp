// The window core on its own and the layers over it: a desktop of the core alone, and the state
// the layers keep per desktop, which goes with it.

#include <gtest/gtest.h>

#include <memory>

#include "desktop_fixture.h"
#include "platform/window/introspection.h"
#include "platform/window/window_services.h"

namespace plat::window::test {
namespace {

// Adds no behaviour, so what the tests see comes from the default handling.
LRESULT plain_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProc(window, message, wparam, lparam);
}

// Registers its class on the current desktop, so call it after install or init, and again for a
// new desktop.
HWND make_plain_window() {
    WNDCLASS window_class{};
    window_class.lpfnWndProc = &plain_procedure;
    window_class.lpszClassName = "Plain";
    RegisterClass(&window_class);
    return CreateWindowEx(0, "Plain", "w", WS_OVERLAPPED | WS_SYSMENU | WS_VISIBLE, 0, 0, 100, 80,
                          nullptr, nullptr, nullptr, nullptr);
}

// A layer's state of its own, counted per desktop.
struct Tally final : DesktopExtension {
    // A fresh desktop reports 0, which is how a test recognises state that did not survive.
    int count = 0;
};

class DesktopLayersTest : public ::testing::Test {
protected:
    // SetUp is left alone because the tests choose between the bare core and the assembled desktop
    // themselves.
    void TearDown() override { Desktop::reset(); }

    TestFontLibrary fonts_;
};

// Asks the same things of Desktop::install, which sets up the core alone, and of Desktop::init,
// which adds the controls and menus.
TEST_F(DesktopLayersTest, ACoreDesktopHasNoControlsAndShowsNoSystemMenu) {
    Desktop& desktop =
        Desktop::install(std::make_unique<driver::headless::HeadlessDriver>(), fonts_);
    EXPECT_EQ(desktop.system_menu_runner(), nullptr);
    EXPECT_EQ(CreateWindowEx(0, "Button", "OK", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr,
                             nullptr),
              nullptr);
    // A class registered by the program does work here, so the null above is about the Button
    // class and not about creating windows.
    const HWND window = make_plain_window();
    ASSERT_NE(window, nullptr);
    // Without the menus, Alt+Space and a right click on the caption return at once.
    EXPECT_EQ(SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, ' '), 0);
    EXPECT_EQ(
        SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(20, 10)),
        0);
    EXPECT_EQ(introspection::open_menu_window(), nullptr);
    EXPECT_TRUE(IsWindow(window));

    // The assembled desktop has both.
    Desktop::init(std::make_unique<driver::headless::HeadlessDriver>(), fonts_);
    // Goes through instance() because the reference taken at the top dates from before init.
    EXPECT_NE(Desktop::instance().system_menu_runner(), nullptr);
    const HWND button = CreateWindowEx(0, "Button", "OK", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr,
                                       nullptr, nullptr);
    EXPECT_NE(button, nullptr);
}

TEST_F(DesktopLayersTest, AWindowsServicesAreItsDesktopsAndTheirStateGoesWithIt) {
    Desktop::init(std::make_unique<driver::headless::HeadlessDriver>(), fonts_);
    const HWND first = make_plain_window();
    ASSERT_NE(first, nullptr);
    WindowServices& services = window_from(first)->services();
    EXPECT_EQ(&services, &Desktop::instance().services());
    // Nothing registers a Tally beforehand; asking for it by type is enough, and the desktop must
    // hand out the same object.
    services.extension<Tally>().count = 3;
    EXPECT_EQ(Desktop::instance().extension<Tally>().count, 3) << "one state per desktop";
    services.set_clipboard_text("42");
    EXPECT_EQ(Desktop::instance().driver().clipboard_text(), "42");

    // The services reference belongs to the desktop that ends here, so the checks below fetch
    // everything again through the new window.
    Desktop::reset();
    Desktop::init(std::make_unique<driver::headless::HeadlessDriver>(), fonts_);
    const HWND second = make_plain_window();
    ASSERT_NE(second, nullptr);
    // A 3 here would mean that the first desktop's tally had leaked into the second.
    EXPECT_EQ(window_from(second)->services().extension<Tally>().count, 0);
    EXPECT_EQ(window_from(second)->services().clipboard_text(), "");
}

TEST_F(DesktopLayersTest, ServicesActOnLiveWindowsAndIgnoreStaleOnes) {
    Desktop::init(std::make_unique<driver::headless::HeadlessDriver>(), fonts_);
    const HWND window = make_plain_window();
    ASSERT_NE(window, nullptr);
    WindowServices& services = window_from(window)->services();
    services.set_capture(window);
    EXPECT_EQ(GetCapture(), window);
    services.release_capture();
    EXPECT_EQ(GetCapture(), nullptr);
    // No messages are pumped before the timer is killed, so this checks its registration, not its
    // firing.
    services.set_timer(window, 7, std::chrono::milliseconds(1));
    EXPECT_TRUE(Desktop::instance().timers().exists(window, 7));
    services.kill_timer(window, 7);
    EXPECT_FALSE(Desktop::instance().timers().exists(window, 7));
    // Paints what creation left pending, so that needs_paint below can only be the result of
    // invalidate.
    UpdateWindow(window);
    services.invalidate(window, false);
    EXPECT_TRUE(Desktop::instance().needs_paint(window));

    DestroyWindow(window);
    // The handle is stale from here on, while the services remain valid because they belong to the
    // desktop. Capture and timer are checked afterwards; for invalidate and start_text_input the
    // test is that the calls return.
    services.set_capture(window);
    services.set_timer(window, 7, std::chrono::milliseconds(10));
    services.invalidate(window, true);
    services.start_text_input(window, PixelRect{0, 0, 1, 10});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Desktop::instance().timers().exists(window, 7));
}

}  // namespace
}  // namespace plat::window::test
