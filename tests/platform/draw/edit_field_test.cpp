/*
 * Paints single-line edit fields in various states and samples the pixels, and checks the
 * functions that turn text indexes into x positions and back. Most painting tests go through
 * paint(), which puts one field at kField on a fresh green surface. They then ask edit_text_area
 * and the font where the text, selection or caret should be, so the expected places follow the
 * font's real metrics instead of fixed numbers.
 */
#include "platform/draw/classic/edit_field.h"

#include <gtest/gtest.h>

#include "platform/draw/classic/colors.h"
#include "tests/platform/draw/probe.h"

namespace plat::draw::classic::test {
namespace {

constexpr Pixel kBackground = 0xFF00FF00u;
// The last column is 4 + 108 - 1 = 111 and the last row 4 + 26 - 1 = 29. The two-pixel frame
// leaves 104 by 22 pixels from (6, 6).
constexpr PixelRect kField{4, 4, 108, 26};

Surface paint(const EditLook& look) {
    Surface s(120, 36, kBackground);
    Canvas canvas(s, PixelRect{0, 0, 120, 36}, 0, 0);
    paint_edit(canvas, kField, look);
    return s;
}

TEST(EditField, SunkenFrameWithWhiteInside) {
    const Colors& c = colors();
    Surface s(120, 36, kBackground);
    Canvas canvas(s, PixelRect{0, 0, 120, 36}, 0, 0);
    paint_edit_frame(canvas, kField, colors());
    // The frame is two rings. The outer one runs from shadow at the top left to highlight at the
    // bottom right, the inner one from dark_shadow to light.
    EXPECT_EQ(s.at(4, 4), c.shadow);
    EXPECT_EQ(s.at(5, 5), c.dark_shadow);
    EXPECT_EQ(s.at(111, 29), c.highlight);
    EXPECT_EQ(s.at(110, 28), c.light);
    EXPECT_EQ(s.at(6, 6), c.window);
    EXPECT_EQ(draw::test::count_color(s, PixelRect{6, 6, 104, 22}, c.window), 104 * 22);
    EXPECT_EQ(s.at(3, 3), kBackground);
}

TEST(EditField, TextAreaCentresTheLineInsideTheFrame) {
    const Font& font = draw::test::mincho_11();
    const PixelRect area = edit_text_area(kField, font);
    // Two pixels of frame and one of padding.
    EXPECT_EQ(area.x, kField.x + 3);
    EXPECT_EQ(area.height, font.height());
    // The gaps above and below the line may differ by one: a 17-pixel line in 22 rows leaves 5,
    // which cannot be halved evenly.
    EXPECT_NEAR(area.y - (kField.y + 2), kField.y + kField.height - 2 - (area.y + area.height), 1);
}

TEST(EditField, CaretPositionsAndClickIndexesAgree) {
    const Font& font = draw::test::mincho_11();
    const std::u32string text = U"12円34";
    // The loop includes i == size(), the caret position after the last character. Five characters
    // have six positions.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const int x = edit_caret_x(font, text, i, 0);
        EXPECT_EQ(edit_index_at(font, text, x, 0), i) << i;
    }
    // Scrolling moves the text left, so scroll_x is subtracted from the position.
    EXPECT_EQ(edit_caret_x(font, text, 2, 5), font.text_width(U"12") - 5);
    // Clicks beyond either end of the text give the nearest end, so the index is still a valid
    // caret position.
    EXPECT_EQ(edit_index_at(font, text, -20, 0), 0u);
    EXPECT_EQ(edit_index_at(font, text, 10000, 0), text.size());
}

TEST(EditField, SelectionIsHighlightedWithSelectionText) {
    const Colors& c = colors();
    const Font& font = draw::test::mincho_11();
    const EditLook look{.font = font, .text = U"1000", .selection_start = 1, .selection_end = 3};
    const Surface s = paint(look);
    const PixelRect area = edit_text_area(kField, font);
    // The selection is half-open: 1 to 3 covers the characters at 1 and 2, from the width of "1"
    // to the width of "100".
    const int from = area.x + font.text_width(U"1");
    const int to = area.x + font.text_width(U"100");
    const PixelRect selected{from, area.y, to - from, area.height};
    // The glyphs cover part of the bar, so the test asks for more than half of its pixels, not the
    // full area.
    EXPECT_GT(draw::test::count_color(s, selected, c.selection),
              selected.width * selected.height / 2);
    EXPECT_GT(draw::test::count_lighter(s, selected, c.selection), 3);
    EXPECT_EQ(draw::test::count_color(s, PixelRect{area.x, area.y, from - area.x, area.height},
                                      c.selection),
              0);
}

TEST(EditField, CaretIsAOnePixelLineAtItsIndex) {
    const Font& font = draw::test::mincho_11();
    const PixelRect area = edit_text_area(kField, font);
    const Surface s = paint(EditLook{.font = font, .text = U"26", .caret = 2});
    const int x = area.x + font.text_width(U"26");
    EXPECT_EQ(draw::test::count_color(s, PixelRect{x, area.y, 1, area.height}, 0xFF000000u),
              area.height);
    // Without a caret the same column has no black, so the full column counted above is the caret
    // and not part of a glyph.
    const Surface hidden = paint(EditLook{.font = font, .text = U"26"});
    EXPECT_EQ(draw::test::count_color(hidden, PixelRect{x, area.y, 1, area.height}, 0xFF000000u),
              0);
}

TEST(EditField, ScrolledTextStaysInsideTheFrame) {
    const Font& font = draw::test::mincho_11();
    const std::u32string text = U"123456789012345678901234567890";
    const Surface s = paint(EditLook{.font = font, .text = text, .scroll_x = 40});
    const Colors& c = colors();
    EXPECT_EQ(s.at(111, 29), c.highlight);  // The frame's right edge is not overdrawn.
    // The middle of the inner ring's right side, at a height where overlong text would cross it.
    EXPECT_EQ(s.at(110, 15), c.light);
    EXPECT_GT(draw::test::count_ink(s, PixelRect{7, 6, 100, 22}, c.window), 50);
}

TEST(EditField, DisabledFieldIsGreyWithGreyText) {
    const Colors& c = colors();
    const Surface s =
        paint(EditLook{.font = draw::test::mincho_11(), .text = U"26", .enabled = EditEnabled::No});
    EXPECT_EQ(s.at(100, 20), c.face);
    const PixelRect inside{6, 6, 104, 22};
    EXPECT_GT(draw::test::count_darker(s, inside, c.face), 3);
    // Grey, not black: every pixel stays lighter than a dark grey.
    EXPECT_EQ(draw::test::count_lighter(s, inside, 0xFF404040u), inside.width * inside.height);
}

TEST(EditField, CompositionIsShownAtTheCaretAndUnderlined) {
    const Font& font = draw::test::mincho_11();
    const PixelRect area = edit_text_area(kField, font);
    const Surface s =
        paint(EditLook{.font = font, .text = U"ab", .caret = 2, .composition = U"あい"});
    const int from = area.x + font.text_width(U"ab");
    const int to = area.x + font.text_width(U"abあい");
    const int underline_y = area.y + area.height - 1;
    // The bound accepts a dotted underline, with one pixel in two set: 30 pixels of width need at
    // least 14.
    EXPECT_GE(draw::test::count_color(s, PixelRect{from, underline_y, to - from, 1}, 0xFF000000u),
              (to - from) / 2 - 1);
    // The caret follows the composition.
    EXPECT_EQ(draw::test::count_color(s, PixelRect{to, area.y, 1, area.height - 1}, 0xFF000000u),
              area.height - 1);
}

}  // namespace
}  // namespace plat::draw::classic::test
