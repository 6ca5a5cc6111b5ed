/*
 * Checks the conversions between UTF-8, UTF-16 and UTF-32, first on well-formed text in both
 * directions and then on broken input. Ill-formed input is expected to give U+FFFD in place of the
 * broken part, with the text around it kept. The UTF-8 cases sit in a table whose descriptions
 * name the failing row.
 */
#include "platform/text/unicode.h"

#include <gtest/gtest.h>

namespace plat::text::test {
namespace {

TEST(Unicode, RoundTripsEveryEncoding) {
    const std::u32string samples[] = {U"", U"OK", U"料金円", U"\U0001F600x", U"\uFFFD"};
    for (const auto& s : samples) {
        EXPECT_EQ(utf8_to_utf32(utf32_to_utf8(s)), s);
        EXPECT_EQ(utf16_to_utf32(utf32_to_utf16(s)), s);
    }
    // Round trips alone would pass if both directions shared a mistake, so these compare with
    // fixed units. U+1F600 less 0x10000 is 0xF600: its upper ten bits 0x3D give D83D, its lower
    // ten 0x200 give DE00.
    EXPECT_EQ(utf32_to_utf8(U"円"), "\xE5\x86\x86");
    EXPECT_EQ(utf32_to_utf16(U"\U0001F600"), u"\xD83D\xDE00");
    EXPECT_EQ(utf16_to_utf8(u"ＭＳ Ｐ明朝"), "ＭＳ Ｐ明朝");
}

// One U+FFFD per maximal subpart of an ill-formed sequence: the longest run that begins a
// well-formed sequence, or else one byte. Decoding goes on at the byte that broke the run.
TEST(Unicode, EachMaximalSubpartOfIllFormedUtf8BecomesOneReplacement) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u32string expected;
    };
    // Some literals are split because a hex escape takes every hex digit after it: "\x80b" would
    // be a single escape. In the standard's example F1 80 80, E1 80 and C2 are each cut off by the
    // next byte and give one replacement apiece.
    const Case cases[] = {
        {"a byte that never leads", "\xFF", U"\uFFFD"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"two stray continuation bytes", "\x80\xBF", U"\uFFFD\uFFFD"},
        {"a sequence cut by the end", "a\xE5\x86", U"a\uFFFD"},
        {"a sequence cut by ASCII", "\xE5\x86x", U"\uFFFDx"},
        {"a four-byte sequence cut short", "\xF0\x9F\x98", U"\uFFFD"},
        {"a sequence cut by a new lead", "\xE5\xE5\x86\x86", U"\uFFFD\u5186"},
        {"C0 never leads (overlong)", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"E0 needs A0..BF (overlong)", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"F0 needs 90..BF (overlong)", "\xF0\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"ED needs 80..9F (surrogate)", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"F4 needs 80..8F (above U+10FFFF)", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"F5 never leads", "\xF5\x80", U"\uFFFD\uFFFD"},
        {"the standard's own example",
         "a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         U"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
        {"the edges that are well-formed", "\xED\x9F\xBF\xF4\x8F\xBF\xBF\xE0\xA0\x80",
         U"\uD7FF\U0010FFFF\u0800"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_to_utf32(c.utf8), c.expected) << c.what;
    }
}

// Surrogates are tried alone in UTF-16, high and low, and as a UTF-32 value; 0x110000 is the first
// value past the Unicode range. The bytes EF BF BD are U+FFFD in UTF-8.
TEST(Unicode, LoneSurrogatesAndValuesOutOfRangeBecomeReplacements) {
    EXPECT_EQ(utf16_to_utf32(u"\xD800x"), U"\uFFFDx");
    EXPECT_EQ(utf16_to_utf32(std::u16string(1, char16_t{0xDC00})), U"\uFFFD");
    EXPECT_EQ(utf16_to_utf8(u"\xDBFF"), "\xEF\xBF\xBD");
    EXPECT_EQ(utf32_to_utf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
    EXPECT_EQ(utf32_to_utf16(std::u32string(1, char32_t{0xDFFF})), u"\uFFFD");
}

}  // namespace
}  // namespace plat::text::test
