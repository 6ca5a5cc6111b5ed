#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace plat::window::testing {
namespace {

class WindowTest : public DesktopTest {};

TEST_F(WindowTest, StaleHandlesAreRefused) {
    const HWND window = CreateWindowEx(0, "Static", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetWindowTextLength(window), 0);
    EXPECT_FALSE(SetWindowText(window, "y"));
    const HWND reused = CreateWindowEx(0, "Static", "z", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
    EXPECT_NE(reused, window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234))));
}

}  // namespace
}  // namespace plat::window::testing
