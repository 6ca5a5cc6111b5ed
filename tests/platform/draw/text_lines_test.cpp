/*
 * Checks break_lines with a face of fixed width, so that widths can be given in characters and the
 * results compared as plain strings.
 */
#include "platform/draw/classic/text_lines.h"

#include <gtest/gtest.h>

#include "platform/draw/box_font.h"

namespace plat::draw::classic::test {
namespace {

// Every character of the box face is 5 pixels wide, so widths below count characters.
const BoxFont font(10);

std::vector<std::u32string> lines_of(std::u32string_view text, int chars, TextWrap wrap) {
    std::vector<std::u32string> out;
    // A TextLine is a start and a length within `text`; 8 characters become a width of 40 pixels.
    for (const TextLine& line : break_lines(font, text, chars * 5, wrap)) {
        out.emplace_back(text.substr(line.start, line.length));
    }
    return out;
}

using Lines = std::vector<std::u32string>;

TEST(TextLines, BreaksAtSpacesAndBetweenJapaneseCharacters) {
    // "one two" takes 7 of the 8 characters and " three" would make 13. The space at the break
    // belongs to neither line.
    EXPECT_EQ(lines_of(U"one two three", 8, TextWrap::Word), (Lines{U"one two", U"three"}));
    EXPECT_EQ(lines_of(U"消費電力計算", 4, TextWrap::Word), (Lines{U"消費電力", U"計算"}));
    // Closing punctuation never starts a line.
    EXPECT_EQ(lines_of(U"電気代金。円", 4, TextWrap::Word), (Lines{U"電気代", U"金。円"}));
    EXPECT_EQ(lines_of(U"fits", 10, TextWrap::Word), (Lines{U"fits"}));
}

TEST(TextLines, AWordWiderThanTheLineStaysWhole) {
    // The 17 characters of the number offer no break although 6 fit, but a break before 円 is
    // allowed.
    EXPECT_EQ(lines_of(U"12345678901234.00円", 6, TextWrap::Word),
              (Lines{U"12345678901234.00", U"円"}));
    EXPECT_EQ(lines_of(U"abcdefgh ij", 4, TextWrap::Word), (Lines{U"abcdefgh", U"ij"}));
}

TEST(TextLines, LineFeedsAlwaysBreakAndNoWrapKeepsLinesWhole) {
    // The carriage return and line feed make one break, and neither stays in a line.
    EXPECT_EQ(lines_of(U"a b c\r\nd", 100, TextWrap::None), (Lines{U"a b c", U"d"}));
    EXPECT_EQ(lines_of(U"one two three", 3, TextWrap::None), (Lines{U"one two three"}));
    // Two feeds in a row keep the empty line between them, and empty text still gives one line.
    EXPECT_EQ(lines_of(U"x\n\ny", 10, TextWrap::Word), (Lines{U"x", U"", U"y"}));
    EXPECT_EQ(lines_of(U"", 10, TextWrap::Word), (Lines{U""}));
}

}  // namespace
}  // namespace plat::draw::classic::test
