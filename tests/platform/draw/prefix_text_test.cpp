/*
 * Runs strip_prefix over a table of labels and modes and compares both results: the text to show
 * and the place of the character to underline.
 */
#include "platform/draw/classic/prefix_text.h"

#include <gtest/gtest.h>

namespace plat::draw::classic::test {
namespace {

TEST(PrefixText, StripsMarksAndUnderlinesTheAccessKey) {
    const struct {
        std::u32string text;
        PrefixMode mode;
        std::u32string shown;
        // Counts in `shown`, not in `text`: in 閉じる(&C) the mark stands at 4, and once it is
        // removed C moves from 5 to 4. Hide removes the mark as well but reports no place.
        std::optional<std::size_t> underline;
    } cases[] = {
        {U"閉じる(&C)", PrefixMode::Underline, U"閉じる(C)", 4},
        {U"&OK", PrefixMode::Underline, U"OK", 0},
        {U"A && B", PrefixMode::Underline, U"A & B", std::nullopt},
        {U"&a&b", PrefixMode::Underline, U"ab", 0},  // The first mark counts.
        {U"end&", PrefixMode::Underline, U"end", std::nullopt},
        {U"&x", PrefixMode::Hide, U"x", std::nullopt},
        {U"R&&D &x", PrefixMode::Literal, U"R&&D &x", std::nullopt},
        {U"", PrefixMode::Underline, U"", std::nullopt},
    };
    for (const auto& c : cases) {
        const PrefixedText result = strip_prefix(c.text, c.mode);
        EXPECT_EQ(result.shown, c.shown);
        EXPECT_EQ(result.underline, c.underline);
    }
}

}  // namespace
}  // namespace plat::draw::classic::test
