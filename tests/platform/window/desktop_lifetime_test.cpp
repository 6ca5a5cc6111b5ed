#include <gtest/gtest.h>

#include <memory>

#include "desktop_fixture.h"
#include "module_fixture.h"
#include "platform/draw/display_scale.h"
#include "platform/window/introspection.h"
#include "platform/window/thread_hooks.h"

namespace plat::window::test {
namespace {

LRESULT plain_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProc(window, message, wparam, lparam);
}

ATOM register_plain_class(const char* name) {
    WNDCLASS window_class{};
    window_class.lpfnWndProc = &plain_procedure;
    window_class.lpszClassName = name;
    return RegisterClass(&window_class);
}

// Counts the keys and waits it is handed, and lets every key through.
class CountingHooks final : public KeyHook, public WaitHook {
public:
    KeyFate on_key(const driver::Event&, std::chrono::milliseconds) override {
        ++keys;
        return KeyFate::Deliver;
    }
    std::optional<std::chrono::milliseconds> before_wait() override {
        ++waits;
        return std::nullopt;
    }
    void after_wait() override {}

    int keys = 0;
    int waits = 0;
};

// Everything a desktop keeps goes with it: a desktop made after it starts from nothing.
class DesktopLifetimeTest : public ::testing::Test {
protected:
    // A desktop on a display of its own, without the module's resources.
    Desktop& start_bare() {
        auto driver = std::make_unique<driver::headless::HeadlessDriver>();
        display_ = driver.get();
        return Desktop::init(std::move(driver), fonts_);
    }
    void start() { start_bare().set_module_resources(&fixture_module()); }
    void TearDown() override { Desktop::reset(); }

    // A key pressed in a window of its own, then the program's loop until the display has
    // nothing more: the moments at which the hooks are called.
    void press_key_and_run() {
        register_plain_class("Keys");
        CreateWindowEx(0, "Keys", "k", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr,
                       nullptr, nullptr);
        display_->press_key('A');
        display_->set_idle_hook([] { return false; });
        MSG message;
        while (GetMessage(&message, nullptr, 0, 0)) {
            DispatchMessage(&message);
        }
    }

    TestFontLibrary fonts_;
    driver::headless::HeadlessDriver* display_ = nullptr;
};

TEST_F(DesktopLifetimeTest, StateOfOneDesktopIsGoneInTheNext) {
    draw::forget_display_scale();
    const double plain_scale = draw::display_scale();

    start();
    EXPECT_EQ(register_plain_class("Lifetime"), 0xC000);
    EXPECT_EQ(register_plain_class("Other"), 0xC001);
    const HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(kFixtureIconId));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(Desktop::instance().icons().image(icon, 32), nullptr);
    EXPECT_FALSE(WinHelp(nullptr, "quorvane.hlp", HELP_CONTEXT, 1));
    EXPECT_EQ(introspection::help_requests().size(), 1u);
    const HWND window = CreateWindowEx(0, "Lifetime", "w", WS_OVERLAPPED | WS_SYSMENU, 0, 0, 100,
                                       80, nullptr, nullptr, nullptr, nullptr);
    const HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(GetMenuItemCount(menu), 0);
    draw::set_display_scale(plain_scale + 1.0);
    Desktop::reset();

    EXPECT_EQ(draw::display_scale(), plain_scale);
    start();
    // The class is gone, and the atoms are numbered afresh.
    EXPECT_EQ(register_plain_class("Lifetime"), 0xC000);
    EXPECT_EQ(Desktop::instance().icons().image(icon, 32), nullptr);
    EXPECT_TRUE(introspection::help_requests().empty());
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    // The same icon loads again, as a handle of this desktop.
    EXPECT_NE(LoadIcon(nullptr, MAKEINTRESOURCE(kFixtureIconId)), nullptr);
}

TEST_F(DesktopLifetimeTest, TheModulesResourcesAndTheHooksAreTheDesktopsOwn) {
    CountingHooks hooks;
    start();
    Desktop::instance().set_hooks({&hooks, &hooks});
    char text[32];
    EXPECT_GT(LoadString(nullptr, kFixtureStringId, text, sizeof text), 0);
    press_key_and_run();
    EXPECT_EQ(hooks.keys, 2) << "the press and the release";
    EXPECT_GT(hooks.waits, 0);
    Desktop::reset();

    const int keys = hooks.keys;
    const int waits = hooks.waits;
    start_bare();
    EXPECT_EQ(LoadString(nullptr, kFixtureStringId, text, sizeof text), 0);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(kFixtureIconId)), nullptr);
    press_key_and_run();
    EXPECT_EQ(hooks.keys, keys);
    EXPECT_EQ(hooks.waits, waits);
}

}  // namespace
}  // namespace plat::window::test
