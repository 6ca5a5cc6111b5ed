/*
 * Checks where the parts of a dialog window's frame lie and how they are painted.
 * compute_frame_layout turns a window rectangle and a style into rectangles for the caption, icon,
 * title, buttons and client area, and window_rect_for_client goes the other way. The painting
 * tests draw a whole window with paint_window_frame, then use the same layout to find the pixels
 * to sample. A wrong layout would therefore mislead them, which is why the layout is checked
 * against plain numbers first.
 */
#include "platform/draw/classic/frame.h"

#include <gtest/gtest.h>

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/message_icon.h"
#include "platform/draw/font.h"
#include "tests/platform/draw/probe.h"

namespace plat::draw::classic::test {
namespace {

// The frames of the two dialogs: the calculator's (caption, system menu, minimise box, modal
// frame) and the About box's (no minimise box).
constexpr FrameStyle kCalculator{.frame = FrameKind::Modal,
                                 .caption = true,
                                 .system_menu = true,
                                 .minimize_box = true,
                                 .maximize_box = false};
constexpr FrameStyle kAbout{.frame = FrameKind::Modal,
                            .caption = true,
                            .system_menu = true,
                            .minimize_box = false,
                            .maximize_box = false};

TEST(FrameLayout, ModalFrameWithCaptionAndButtons) {
    const FrameStyle style = kCalculator;
    // The window stands at (100, 100), yet the caption is expected at (3, 3): layout rectangles
    // are relative to the window's corner.
    const FrameLayout l = compute_frame_layout(PixelRect{100, 100, 283, 239}, style);
    EXPECT_EQ(l.frame, 3);
    EXPECT_EQ(l.caption.x, 3);
    EXPECT_EQ(l.caption.y, 3);
    EXPECT_EQ(l.caption.width, 277);
    EXPECT_EQ(l.caption.height, 18);
    EXPECT_EQ(l.client.x, 3);
    EXPECT_EQ(l.client.y, 3 + 18 + 1);
    EXPECT_EQ(l.client.width, 277);
    // The 6 is the frame at top and bottom. The 19 is the 18-pixel caption and the one-pixel line
    // under it.
    EXPECT_EQ(l.client.height, 239 - 6 - 19);
    EXPECT_EQ(l.icon.width, 16);
    EXPECT_EQ(l.close.width, 16);
    EXPECT_EQ(l.close.height, 14);
    // The buttons are placed from the right: close ends two pixels inside the caption at 278 and
    // starts at 262, maximise ends at 260, and minimise touches maximise without a gap.
    EXPECT_EQ(l.close.x + l.close.width, 283 - 3 - 2);
    EXPECT_EQ(l.maximize.x + l.maximize.width, l.close.x - 2);
    EXPECT_EQ(l.minimize.x + l.minimize.width, l.maximize.x);
    EXPECT_GE(l.title.x, l.icon.x + l.icon.width);
    EXPECT_LE(l.title.x + l.title.width, l.minimize.x);

    const FrameLayout about = compute_frame_layout(PixelRect{0, 0, 300, 100}, kAbout);
    // With neither box in the style both buttons get zero width. The calculator has no maximise
    // box either, but there its place is kept beside minimise and the button is drawn greyed.
    EXPECT_EQ(about.minimize.width, 0);
    EXPECT_EQ(about.maximize.width, 0);
    EXPECT_GT(about.close.width, 0);
}

TEST(FrameLayout, ClientRectangleRoundTrips) {
    const FrameStyle style = kCalculator;
    // The client grows by 3 pixels at the left, right and bottom and by 22 at the top, so the
    // window is {47, 38, 282, 238}.
    const PixelRect window = window_rect_for_client(PixelRect{50, 60, 276, 213}, style);
    const FrameLayout l = compute_frame_layout(window, style);
    EXPECT_EQ(l.client.width, 276);
    EXPECT_EQ(l.client.height, 213);
    EXPECT_EQ(window.x + l.client.x, 50);
    EXPECT_EQ(window.y + l.client.y, 60);
}

// Shared state for the painting tests. paint() fills layout_ as it draws, so a test must call it
// before reading any rectangle from layout_.
class FramePainting : public ::testing::Test {
protected:
    // A colour for the client area before painting, so that any frame pixel drawn there shows up
    // in a count.
    static constexpr Pixel kClientMark = 0xFF00FF00u;

    Surface paint(CaptionActive active, CaptionButton pressed = CaptionButton::None,
                  std::u32string_view title = U"Quorvane") {
        const FrameStyle style = kCalculator;
        Surface s(200, 120, kClientMark);
        Canvas canvas(s, PixelRect{0, 0, 200, 120}, 0, 0);
        layout_ = compute_frame_layout(PixelRect{0, 0, 200, 120}, style);
        // The window fills the surface from (0, 0), so layout rectangles serve directly as surface
        // coordinates.
        paint_window_frame(canvas, PixelRect{0, 0, 200, 120},
                           FrameLook{.font = *FontLibrary::instance().caption_font(),
                                     .title = title,
                                     .style = style,
                                     .active = active,
                                     .small_icon = &icon_,
                                     .pressed = pressed});
        return s;
    }

    FrameLayout layout_;
    Surface icon_ = message_icon_image(MessageIcon::Error, 16);
};

TEST_F(FramePainting, ActiveAndInactiveCaptionColours) {
    const Colors& c = colors();
    const Surface active = paint(CaptionActive::Yes);
    // The caption's lower left pixel lies clear of the title and buttons, and there the background
    // still has the scheme's plain caption colour.
    const int y = layout_.caption.y + layout_.caption.height - 1;
    EXPECT_EQ(active.at(layout_.caption.x, y), c.active_caption);
    // The active title is white: lighter than the light grey that no part of the blue
    // gradient reaches.
    EXPECT_GT(draw::test::count_lighter(active, layout_.title, 0xFFC0C0C0u), 10);

    const Surface inactive = paint(CaptionActive::No);
    EXPECT_EQ(inactive.at(layout_.caption.x, y), c.inactive_caption);
    // The inactive title is drawn, in light grey rather than white.
    const Surface untitled = paint(CaptionActive::No, CaptionButton::None, U"");
    // The inactive title is too dark for the brightness test used above. Comparing with the same
    // frame painted without a title leaves just the title's own pixels.
    int changed = 0;
    for (int ty = layout_.title.y; ty < layout_.title.y + layout_.title.height; ++ty) {
        for (int tx = layout_.title.x; tx < layout_.title.x + layout_.title.width; ++tx) {
            changed += inactive.at(tx, ty) != untitled.at(tx, ty) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 20);
    EXPECT_EQ(draw::test::count_lighter(inactive, layout_.title, 0xFFC0C0C0u), 0);
}

TEST_F(FramePainting, BorderIconAndClientArea) {
    const Colors& c = colors();
    const Surface s = paint(CaptionActive::Yes);
    // Row 60 is well below the caption and away from the corners, so it crosses the bare side
    // borders. Light colours on the left and dark ones on the right make the window look raised.
    EXPECT_EQ(s.at(0, 60), c.light);
    EXPECT_EQ(s.at(1, 60), c.highlight);
    EXPECT_EQ(s.at(2, 60), c.face);
    EXPECT_EQ(s.at(199, 60), c.dark_shadow);
    EXPECT_EQ(s.at(198, 60), c.shadow);
    // This is the one-pixel line between the caption and the client area, row 3 + 18 = 21.
    EXPECT_EQ(s.at(100, layout_.caption.y + layout_.caption.height), c.face);
    // The client area is left alone.
    const PixelRect& client = layout_.client;
    EXPECT_EQ(draw::test::count_color(s, client, kClientMark), client.width * client.height);
    // The error icon's red centre shows in the icon box.
    EXPECT_EQ(s.at(layout_.icon.x + 8, layout_.icon.y + 3), 0xFFFF0000u);
}

TEST_F(FramePainting, CaptionButtonsGlyphsAndGreyedMaximise) {
    const Colors& c = colors();
    const Surface s = paint(CaptionActive::Yes);
    EXPECT_EQ(s.at(layout_.close.x, layout_.close.y), c.highlight);
    EXPECT_GT(draw::test::count_color(s, layout_.close, c.button_text), 20);     // The cross.
    EXPECT_GT(draw::test::count_color(s, layout_.minimize, c.button_text), 10);  // The bar.
    // No maximise box: its glyph is grey with a white shadow, no black ink.
    const PixelRect glyph_area{layout_.maximize.x + 2, layout_.maximize.y + 2,
                               layout_.maximize.width - 4, layout_.maximize.height - 4};
    // The area is two pixels smaller on each side, which keeps the button's own edges out of both
    // counts.
    EXPECT_EQ(draw::test::count_color(s, glyph_area, c.button_text), 0);
    EXPECT_GT(draw::test::count_color(s, glyph_area, c.shadow), 20);

    const Surface pressed = paint(CaptionActive::Yes, CaptionButton::Close);
    // A pressed button has its edge reversed: the top left pixel turns from highlight to shadow.
    EXPECT_EQ(pressed.at(layout_.close.x, layout_.close.y), c.shadow);
}

}  // namespace
}  // namespace plat::draw::classic::test
