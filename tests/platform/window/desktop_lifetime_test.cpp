#include <gtest/gtest.h>

#include <memory>

#include "desktop_fixture.h"
#include "module_fixture.h"
#include "platform/draw/display_scale.h"
#include "platform/window/introspection.h"
#include "platform/window/module_resources.h"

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

// Everything a desktop keeps goes with it: a desktop made after it starts from nothing.
class DesktopLifetimeTest : public ::testing::Test {
protected:
    void start() {
        Desktop::init(std::make_unique<driver::headless::HeadlessDriver>(), fonts_);
        set_module_resources(&fixture_module());
    }
    void TearDown() override {
        Desktop::reset();
        set_module_resources(nullptr);
    }

    TestFontLibrary fonts_;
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

}  // namespace
}  // namespace plat::window::test
