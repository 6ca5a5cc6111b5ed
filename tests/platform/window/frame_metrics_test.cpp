/*
 * The frame arithmetic is checked here on plain numbers, with no window created. Style bits become
 * a frame description or a layout of rectangles, and a hit test turns a point in that layout into
 * a hit code. The hit test is given the style again beside the layout, so both calls must use the
 * same one.
 */
#include "platform/window/frame_metrics.h"

#include <gtest/gtest.h>

#include "platform/api/constants.h"

namespace plat::window::test {
namespace {

// Holds neither the minimise nor the maximise box; a test adds the one it needs.
constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

TEST(FrameMetrics, TheStyleBitsChooseTheFrame) {
    using draw::classic::FrameKind;
    const auto calculator =
        FrameMetrics::frame_style(kCaptioned | WS_MINIMIZEBOX, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(calculator.frame, FrameKind::Modal);
    EXPECT_TRUE(calculator.caption);
    EXPECT_TRUE(calculator.system_menu);
    EXPECT_TRUE(calculator.minimize_box);
    EXPECT_FALSE(calculator.maximize_box);

    const auto about = FrameMetrics::frame_style(kCaptioned, WS_EX_DLGMODALFRAME);
    EXPECT_TRUE(about.system_menu);
    EXPECT_FALSE(about.minimize_box);

    const auto edit = FrameMetrics::frame_style(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0);
    EXPECT_EQ(edit.frame, FrameKind::Thin);
    EXPECT_FALSE(edit.caption);

    // A child window's WS_GROUP and WS_TABSTOP share the bits of the caption's boxes: even with a
    // caption it shows neither the boxes nor the system menu.
    const auto child =
        FrameMetrics::frame_style(WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_GROUP | WS_TABSTOP, 0);
    EXPECT_TRUE(child.caption);
    EXPECT_FALSE(child.system_menu);
    EXPECT_FALSE(child.minimize_box);
    EXPECT_FALSE(child.maximize_box);
    EXPECT_EQ(FrameMetrics::frame_style(WS_POPUP, 0).frame, FrameKind::None);
}

// The centre of every part answers with its code; the frame's edge is border, and a point off
// the window is nowhere.
TEST(FrameMetrics, HitTestFindsEveryPart) {
    const DWORD style = kCaptioned | WS_MINIMIZEBOX;
    const FrameLayout l = FrameMetrics::layout(283, 239, style, WS_EX_DLGMODALFRAME);
    const auto hit_at_centre = [&](const PixelRect& r) {
        return FrameMetrics::hit_test(l, style, r.x + r.width / 2, r.y + r.height / 2);
    };
    EXPECT_EQ(hit_at_centre(l.client), HTCLIENT);
    EXPECT_EQ(hit_at_centre(l.close), HTCLOSE);
    EXPECT_EQ(hit_at_centre(l.minimize), HTMINBUTTON);
    EXPECT_EQ(hit_at_centre(l.maximize), HTMAXBUTTON) << "greyed, yet a button";
    EXPECT_EQ(hit_at_centre(l.icon), HTSYSMENU);
    EXPECT_EQ(hit_at_centre(l.title), HTCAPTION);
    EXPECT_EQ(FrameMetrics::hit_test(l, style, 1, 100), HTBORDER);
    // In a window of 283 by 239 the last pixel is (282, 238), still border. One step further, x =
    // 283, is already outside.
    EXPECT_EQ(FrameMetrics::hit_test(l, style, 282, 238), HTBORDER);
    EXPECT_EQ(FrameMetrics::hit_test(l, style, 283, 10), HTNOWHERE);
    EXPECT_EQ(FrameMetrics::hit_test(l, style, -1, 10), HTNOWHERE);
}

TEST(FrameMetrics, AGreyedMinimiseButtonIsCaption) {
    // The minimise button is laid out although its style bit is absent, but a hit on it counts as
    // caption. A greyed maximise button, by contrast, still answers HTMAXBUTTON in the test above.
    const DWORD style = kCaptioned | WS_MAXIMIZEBOX;
    const FrameLayout l = FrameMetrics::layout(283, 239, style, WS_EX_DLGMODALFRAME);
    // An empty rectangle would make the probe below meaningless, so the test stops here.
    ASSERT_GT(l.minimize.width, 0);
    EXPECT_EQ(FrameMetrics::hit_test(l, style, l.minimize.x + 2, l.minimize.y + 2), HTCAPTION);
}

}  // namespace
}  // namespace plat::window::test
