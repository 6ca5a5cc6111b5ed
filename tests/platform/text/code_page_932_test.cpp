#include "platform/text/code_page_932.h"

#include <gtest/gtest.h>

namespace plat::text::test {
namespace {

struct Case {
    std::u32string unicode;
    std::string narrow;
};

TEST(CodePage932, EncodesAndDecodesHeldCharacters) {
    const Case cases[] = {
        {U"", ""},
        {U"26", "26"},
        {U"円", "\x89\x7E"},
        {U"26.00円", "26.00\x89\x7E"},
        {U"料金", "\x97\xBF\x8B\xE0"},
        {U"ｱ", "\xB1"},   // Half-width katakana: one byte.
        {U"\\~", "\\~"},  // ASCII stays ASCII in this code page.
        {U"バージョン情報 Quorvane(&A)...",
         "\x83o\x81[\x83W\x83\x87\x83\x93\x8F\xEE\x95\xF1 Quorvane(&A)..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_cp932(c.unicode), c.narrow);
        EXPECT_EQ(from_cp932(c.narrow), c.unicode);
        EXPECT_EQ(cp932_length(c.unicode), c.narrow.size());
    }
}

TEST(CodePage932, CharactersItCannotHoldBecomeQuestionMarks) {
    // U+00A5 and U+203E map one way only (to the backslash and tilde); emoji and Hangul are not
    // in the code page at all.
    EXPECT_EQ(to_cp932(U"a\u00A5b"), "a?b");
    EXPECT_EQ(to_cp932(U"\u203E"), "?");
    EXPECT_EQ(to_cp932(U"x\U0001F600y"), "x?y");
    EXPECT_EQ(to_cp932(U"\uD55C"), "?");
    EXPECT_EQ(cp932_length(U"\U0001F600円"), 3u);
}

TEST(CodePage932, MalformedBytesDecodeToQuestionMarks) {
    EXPECT_EQ(from_cp932("\x80"), U"?");         // Not a lead byte.
    EXPECT_EQ(from_cp932("a\x89"), U"a?");       // Lead byte cut off at the end.
    EXPECT_EQ(from_cp932("\x89\x20x"), U"? x");  // Lead byte without a valid trail byte.
    EXPECT_EQ(from_cp932("\xA0\xFD"), U"??");    // Unassigned single bytes.
}

TEST(CodePage932, FitNeverSplitsATwoByteCharacter) {
    const std::string yen = "\x89\x7E";
    struct FitCase {
        std::string bytes;
        std::size_t limit;
        std::size_t expected;
    };
    const FitCase cases[] = {
        {"abc", 2, 2},      {"abc", 10, 3},
        {"a" + yen, 2, 1},  // The limit falls inside the yen sign.
        {"a" + yen, 3, 3},  {yen + yen, 3, 2},
        {"", 5, 0},         {"a\x89", 2, 2},  // A broken lead byte at the end counts as one byte.
        {"\x89\x20", 1, 1},  // A lead byte without a trail byte counts as one byte.
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(cp932_fit(c.bytes, c.limit), c.expected) << c.limit;
    }
    // 97 ASCII bytes then yen signs: 98 bytes fit only as 97, since byte 98 starts a yen sign.
    const std::string long_text = std::string(97, '1') + yen + yen;
    EXPECT_EQ(cp932_fit(long_text, 98), 97u);
    EXPECT_EQ(cp932_fit(long_text, 99), 99u);
}

}  // namespace
}  // namespace plat::text::test
