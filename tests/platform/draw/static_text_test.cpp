/*
 * Paints static text on a small surface of a known colour and judges the result by counting pixels
 * in chosen regions. Each test takes a look from dialog_static_text, may change its alignment,
 * prefix mode or enabled state, and hands it to paint(), which returns a new surface. Regions
 * outside the label are compared with the background, regions inside it with the dialog face.
 */
#include "platform/draw/classic/static_text.h"

#include <gtest/gtest.h>

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/label.h"
#include "tests/platform/draw/probe.h"

namespace plat::draw::classic::test {
namespace {

// A pixel that still has this value was left alone by the painter.
constexpr Pixel kBackground = 0xFF00FF00u;

Surface paint(PixelRect rect, const StaticTextLook& look) {
    Surface s(200, 60, kBackground);
    // The canvas is given the whole surface, so what keeps the paint inside `rect` is
    // paint_static_text and not the canvas bounds.
    Canvas canvas(s, PixelRect{0, 0, 200, 60}, 0, 0);
    paint_static_text(canvas, rect, look);
    return s;
}

TEST(StaticText, DrawsOnTheDialogFaceInsideItsRectangleOnly) {
    const Colors& c = colors();
    const PixelRect rect{10, 10, 108, 15};  // The result label: 48 x 8 dialog units.
    const Surface s =
        paint(rect, dialog_static_text(draw::test::mincho_11(), U"123456789012345.00円", colors()));
    EXPECT_EQ(s.at(10, 10), c.face);
    EXPECT_GT(draw::test::count_ink(s, rect, c.face), 30);
    // The strips above, right of and below the label, which ends at x = 10 + 108 = 118 and y = 10
    // + 15 = 25.
    EXPECT_EQ(draw::test::count_color(s, PixelRect{0, 0, 200, 10}, kBackground), 2000);
    EXPECT_EQ(draw::test::count_color(s, PixelRect{118, 0, 82, 60}, kBackground), 82 * 60);
    EXPECT_EQ(draw::test::count_color(s, PixelRect{0, 25, 200, 35}, kBackground), 200 * 35);
}

TEST(StaticText, WrappedLinesBelowTheRectangleAreNotShown) {
    const Font& font = draw::test::mincho_11();
    // Twelve full-width characters at 11 points, about 15 pixels each, need some 176 pixels, so in
    // 60 the text has to wrap. The two rectangles differ in height alone.
    const PixelRect one_line{0, 0, 60, font.height()};
    const PixelRect two_lines{0, 0, 60, 2 * font.height()};
    const auto look = dialog_static_text(font, U"電気代金電気代金電気代金", colors());
    const Surface cut = paint(one_line, look);
    const Surface full = paint(two_lines, look);
    const PixelRect second{0, font.height(), 60, font.height()};
    EXPECT_GT(draw::test::count_ink(full, second, colors().face), 20);
    EXPECT_EQ(draw::test::count_color(cut, second, kBackground), 60 * font.height());
}

TEST(StaticText, AlignmentPlacesTheLine) {
    const Font& font = draw::test::ui_font();
    const PixelRect rect{0, 0, 200, 20};
    auto look = dialog_static_text(font, U"右", colors());
    // Changes the shared look and repaints, so each expectation sees a new surface with the
    // alignment it names.
    const auto ink_in = [&](TextAlign align, PixelRect part) {
        look.align = align;
        return draw::test::count_ink(paint(rect, look), part, colors().face);
    };
    const PixelRect left{0, 0, 30, 20};
    // Centred on x = 100, the middle of the 200 pixel rectangle: 85 + 30 / 2.
    const PixelRect middle{85, 0, 30, 20};
    const PixelRect right{170, 0, 30, 20};
    EXPECT_GT(ink_in(TextAlign::Left, left), 0);
    EXPECT_EQ(ink_in(TextAlign::Left, right), 0);
    EXPECT_GT(ink_in(TextAlign::Center, middle), 0);
    EXPECT_EQ(ink_in(TextAlign::Center, left), 0);
    EXPECT_GT(ink_in(TextAlign::Right, right), 0);
    EXPECT_EQ(ink_in(TextAlign::Right, middle), 0);
}

TEST(StaticText, PrefixUnlessNoPrefixAndDisabledEmbossed) {
    const Font& font = draw::test::ui_font();
    const PixelRect rect{0, 0, 120, 20};
    auto look = dialog_static_text(font, U"R&&D &x", colors());
    // One pixel row at the height of the underline, as wide as the rectangle.
    const PixelRect underline_row{0, underline_offset(font), 120, 1};
    const int with_prefix =
        draw::test::count_color(paint(rect, look), underline_row, colors().window_text);
    look.prefix = PrefixMode::Literal;
    const Surface literal = paint(rect, look);
    // Literal text is wider: both ampersands are drawn.
    look.prefix = PrefixMode::Underline;
    const int x_end_literal = font.text_width(U"R&&D &x");
    const int x_end_prefixed = font.text_width(U"R&D x");
    EXPECT_GT(x_end_literal, x_end_prefixed);
    // Starts a pixel past the end of the prefixed text, so ink found here comes from the extra
    // width of the literal text.
    EXPECT_GT(
        draw::test::count_ink(
            literal, PixelRect{x_end_prefixed + 1, 0, 120 - x_end_prefixed - 1, 20}, colors().face),
        0);
    // The underline belongs to the x alone; one pixel of slack lets it be slightly shorter than
    // the character's advance.
    EXPECT_GE(with_prefix, font.text_width(U"x") - 1);

    look.enabled = TextEnabled::No;
    const Surface disabled = paint(rect, look);
    EXPECT_GT(draw::test::count_lighter(disabled, rect, colors().face), 3);
    EXPECT_EQ(draw::test::count_color(disabled, rect, colors().window_text), 0);
}

}  // namespace
}  // namespace plat::draw::classic::test
