// How a text is cut into the units a screen reader reads by, and where a shown text's characters
// are: no windows, only the rules.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/access/atk/text_boundaries.h"
#include "platform/access/text_layout.h"

namespace plat::access::atk::test {

namespace {

// Feeds literal texts and one small built layout to the functions that split text and map
// characters to pixels, and compares what comes back with spans and boxes written out in the
// tests. The rows of one table all pass through a single parameterised body to text_span, so a new
// rule needs only a new row. Paragraph splitting and layout geometry have plain tests of their
// own. Spans are half-open offsets counted in characters, not bytes, so equal ends mean an empty
// span. The tests share no changing state and can run in any order.
struct UnitCase {
    const char* what;
    std::u32string text;
    // In text order and without the character at each break: "ab\ncd" has {0, 2} and {3, 5}, which
    // leave out the line feed at 2.
    std::vector<TextSpan> lines;  // Empty: the whole text is one line.
    // May lie past the text: 99 in a text of four characters counts as 4.
    std::size_t offset;
    TextUnit unit;
    TextSide side;
    // Where no unit exists the span is empty, but its place still matters: {0, 0} before the first
    // character of "1000", {4, 4} after the last.
    TextSpan expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UnitCase; without it a failing case is not shown by its description.
void PrintTo(const UnitCase& c, std::ostream* out) {
    *out << c.what;
}

class TextUnits : public testing::TestWithParam<UnitCase> {};

TEST_P(TextUnits, CutTheTextAsGtkDoes) {
    const UnitCase& c = GetParam();
    const std::vector<TextSpan> lines =
        c.lines.empty() ? std::vector<TextSpan>{{0, c.text.size()}} : c.lines;
    const TextSpan span = text_span(c.text, lines, c.offset, c.unit, c.side);
    EXPECT_EQ(span.start, c.expected.start);
    EXPECT_EQ(span.end, c.expected.end);
}

using enum TextUnit;
using enum TextSide;
// Cases of different lengths can share this, since the test body replaces it with a span over each
// text.
const std::vector<TextSpan> kOneLine;

// Start units run from one start to the next, end units from one end to the next. "hello world"
// has word starts at 0 and 6 and word ends at 5 and 11, so offset 2 gives {0, 6} by starts, with
// the space, but {0, 5} by ends. An offset exactly on an end differs by unit: at 5 the word-end
// unit is already the next one, {5, 11}, while at 2 in "ab\ncd" the line-end unit is still the
// first line, {0, 2}, so a caret at a line's end stays on that line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextUnits,
    testing::Values(
        UnitCase{"char at", U"1000", kOneLine, 2, Char, At, {2, 3}},
        UnitCase{"char at the end is empty", U"1000", kOneLine, 4, Char, At, {4, 4}},
        UnitCase{"char before the end", U"1000", kOneLine, 4, Char, Before, {3, 4}},
        UnitCase{"char before the start", U"1000", kOneLine, 0, Char, Before, {0, 0}},
        UnitCase{"char after the last", U"1000", kOneLine, 3, Char, After, {4, 4}},
        UnitCase{"an offset past the end is the end", U"1000", kOneLine, 99, Char, At, {4, 4}},
        UnitCase{"word start in a word", U"hello world", kOneLine, 2, WordStart, At, {0, 6}},
        UnitCase{"word start on a space: the word before",
                 U"hello world",
                 kOneLine,
                 5,
                 WordStart,
                 At,
                 {0, 6}},
        UnitCase{"word start at the end: the last word",
                 U"hello world",
                 kOneLine,
                 11,
                 WordStart,
                 At,
                 {6, 11}},
        UnitCase{"word start before", U"hello world", kOneLine, 8, WordStart, Before, {0, 6}},
        UnitCase{"word start after", U"hello world", kOneLine, 2, WordStart, After, {6, 11}},
        UnitCase{
            "word start after the last", U"hello world", kOneLine, 8, WordStart, After, {11, 11}},
        UnitCase{
            "leading spaces before the first word", U"  ab", kOneLine, 0, WordStart, At, {0, 2}},
        UnitCase{"word end in a word", U"hello world", kOneLine, 2, WordEnd, At, {0, 5}},
        UnitCase{"word end at a word's end: the next",
                 U"hello world",
                 kOneLine,
                 5,
                 WordEnd,
                 At,
                 {5, 11}},
        UnitCase{"word end before", U"hello world", kOneLine, 8, WordEnd, Before, {0, 5}},
        UnitCase{"a point between digits joins a number",
                 U"26.00円",
                 kOneLine,
                 1,
                 WordStart,
                 At,
                 {0, 5}},
        UnitCase{
            "the yen sign is a word of its own", U"26.00円", kOneLine, 5, WordStart, At, {5, 6}},
        UnitCase{"each kanji is a word", U"消費電力(W)", kOneLine, 1, WordStart, At, {1, 2}},
        UnitCase{"katakana runs are one word", U"ワットW", kOneLine, 1, WordStart, At, {0, 3}},
        UnitCase{"sentence start", U"Help. Is gone", kOneLine, 2, SentenceStart, At, {0, 6}},
        UnitCase{"sentence start in the second",
                 U"Help. Is gone",
                 kOneLine,
                 8,
                 SentenceStart,
                 At,
                 {6, 13}},
        UnitCase{"sentence end", U"Help. Is gone", kOneLine, 8, SentenceEnd, At, {5, 13}},
        UnitCase{"a point in a number ends no sentence",
                 U"26.00円",
                 kOneLine,
                 4,
                 SentenceStart,
                 At,
                 {0, 6}},
        UnitCase{"the ideographic full stop ends a sentence",
                 U"今日は。明日",
                 kOneLine,
                 5,
                 SentenceStart,
                 At,
                 {4, 6}},
        UnitCase{"the field's line with the caret at its end",
                 U"1000",
                 kOneLine,
                 4,
                 LineStart,
                 At,
                 {0, 4}},
        UnitCase{"line end with the caret at the end", U"1000", kOneLine, 4, LineEnd, At, {0, 4}},
        UnitCase{"no line before a field's", U"1000", kOneLine, 2, LineStart, Before, {0, 0}},
        UnitCase{"no line after a field's", U"1000", kOneLine, 2, LineStart, After, {4, 4}},
        UnitCase{"line start includes the line feed",
                 U"ab\ncd",
                 {{0, 2}, {3, 5}},
                 1,
                 LineStart,
                 At,
                 {0, 3}},
        UnitCase{"line end includes the previous line feed",
                 U"ab\ncd",
                 {{0, 2}, {3, 5}},
                 4,
                 LineEnd,
                 At,
                 {2, 5}},
        UnitCase{"an offset at a line's end is on that line",
                 U"ab\ncd",
                 {{0, 2}, {3, 5}},
                 2,
                 LineEnd,
                 At,
                 {0, 2}},
        UnitCase{"line before", U"ab\ncd", {{0, 2}, {3, 5}}, 4, LineStart, Before, {0, 3}},
        UnitCase{"line after", U"ab\ncd", {{0, 2}, {3, 5}}, 0, LineEnd, After, {2, 5}},
        UnitCase{"a wrapped line keeps the space at its break",
                 U"hello world",
                 {{0, 5}, {6, 11}},
                 2,
                 LineStart,
                 At,
                 {0, 6}},
        UnitCase{"empty text", U"", kOneLine, 0, WordStart, At, {0, 0}}));

TEST(Paragraphs, RunBetweenLineFeeds) {
    // The carriage return at 1 and the line feed at 2 are both left out, so the second paragraph
    // starts at 3. The final line feed, at 5, opens an empty paragraph at 6.
    EXPECT_EQ(paragraphs(U"a\r\nbc\n"), (std::vector<TextSpan>{{0, 1}, {3, 5}, {6, 6}}));
    EXPECT_EQ(paragraphs(U"1000"), (std::vector<TextSpan>{{0, 4}}));
}

// Two lines of a label: "ab" at (10, 0) and "cd" at (20, 12), each character 5 pixels wide.
TextLayout two_lines() {
    // Each line holds the offset of its first character, the x edges of its characters, its top
    // and its height. Two characters need three edges, the last being where the line's text ends.
    // The second line starts at 3, so offset 2 belongs to neither. The view is 40 wide and 24
    // high.
    return TextLayout{{{0, {10, 15, 20}, 0, 12}, {3, {20, 25, 30}, 12, 12}}, {0, 0, 40, 24}};
}

TEST(TextLayout, BoxesPointsAndRangesFollowTheLines) {
    const TextLayout layout = two_lines();
    const auto box = [&](std::size_t i) { return character_box(layout, i); };
    // Stops the test here if a box is absent, because the lines below dereference all three.
    ASSERT_TRUE(box(1) && box(4) && box(5));
    EXPECT_EQ(box(1)->x, 15);
    EXPECT_EQ(box(4)->y, 12);
    EXPECT_EQ(box(4)->x, 25);
    EXPECT_EQ(box(5)->width, 0);       // The end of the text: the caret's place.
    EXPECT_FALSE(box(2).has_value());  // The line feed is shown nowhere.
    EXPECT_FALSE(box(6).has_value());

    // y 5 picks the first line, and x 16 falls between the edges 15 and 20 of its second
    // character.
    EXPECT_EQ(offset_at_point(layout, 16, 5), 1u);
    // y 13 is on the second line, which begins at 12; x 20 is the left edge of its first
    // character, and a left edge belongs to its character.
    EXPECT_EQ(offset_at_point(layout, 20, 13), 3u);
    EXPECT_EQ(offset_at_point(layout, 5, 5), std::nullopt);   // Left of the first line.
    EXPECT_EQ(offset_at_point(layout, 41, 5), std::nullopt);  // Outside the view.

    // Joins "b" (x 15 to 20, y 0 to 12) with "cd" (x 20 to 30, y 12 to 24). The line feed at 2
    // lies inside the range but has no box, so it adds nothing.
    const PixelRect both = range_box(layout, 1, 5);
    EXPECT_EQ(both.x, 15);
    EXPECT_EQ(both.y, 0);
    EXPECT_EQ(both.x + both.width, 30);
    EXPECT_EQ(both.height, 24);
    // A range that holds only the line feed has no box to join, so the result is empty.
    EXPECT_TRUE(is_empty(range_box(layout, 2, 3)));
}

}  // namespace

}  // namespace plat::access::atk::test
