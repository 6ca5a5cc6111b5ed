#include "platform/text/unicode.h"

#include <gtest/gtest.h>

namespace plat::text {
namespace {

TEST(Unicode, RoundTripsEveryEncoding) {
    const std::u32string samples[] = {U"", U"OK", U"料金円", U"\U0001F600x", U"\uFFFD"};
    for (const auto& s : samples) {
        EXPECT_EQ(utf8_to_utf32(utf32_to_utf8(s)), s);
        EXPECT_EQ(utf16_to_utf32(utf32_to_utf16(s)), s);
    }
    EXPECT_EQ(utf32_to_utf8(U"円"), "\xE5\x86\x86");
    EXPECT_EQ(utf32_to_utf16(U"\U0001F600"), u"\xD83D\xDE00");
}

TEST(Unicode, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u32string expected;
    };
    const Case cases[] = {
        {"\xFF", U"\uFFFD"},
        {"a\xE5\x86", U"a\uFFFD"},        // Cut short.
        {"\xC0\xAF", U"\uFFFD\uFFFD"},    // Overlong: C0 never leads; AF alone is stray.
        {"\xE0\x80\x80", U"\uFFFD"},      // Overlong three-byte form.
        {"\xED\xA0\x80", U"\uFFFD"},      // A surrogate.
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // Above U+10FFFF.
        {"\xE5\x86x", U"\uFFFDx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_to_utf32(c.utf8), c.expected);
    }
    EXPECT_EQ(utf16_to_utf32(u"\xD800x"), U"\uFFFDx");
    EXPECT_EQ(utf32_to_utf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace plat::text
