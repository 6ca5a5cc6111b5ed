/*
 * Checks the conversions between UTF-8, UTF-16 and UTF-32, for valid text and for malformed input,
 * which yields U+FFFD instead of an error.
 */
#include "platform/draw/utf.h"

#include <gtest/gtest.h>

namespace plat::draw {
namespace {

TEST(Utf, RoundTripsEveryEncodingLength) {
    // One character for each UTF-8 length from 1 to 4 bytes; the last also needs a surrogate pair
    // in UTF-16.
    const std::u32string text = U"A\u00E9\u5186\U0001F600";
    const std::string utf8 = to_utf8(text);
    EXPECT_EQ(utf8, "A\xC3\xA9\xE5\x86\x86\xF0\x9F\x98\x80");
    EXPECT_EQ(from_utf8(utf8), text);
    EXPECT_EQ(from_utf16(u"A\u00E9\u5186\U0001F600"), text);
    EXPECT_EQ(to_utf8(std::u16string_view(u"ＭＳ Ｐ明朝")), "ＭＳ Ｐ明朝");
}

TEST(Utf, InvalidInputBecomesReplacementCharacters) {
    const struct {
        std::string utf8;
        std::u32string expected;
    } cases[] = {
        {"\xFF", U"\uFFFD"},
        {"a\xE5\x86", U"a\uFFFD\uFFFD"},  // Truncated sequence: each byte replaced.
        {"\xC0\xAF/", U"\uFFFD/"},        // Overlong encoding of '/': one replacement.
        {"\xED\xA0\x80", U"\uFFFD"},      // Encoded surrogate.
        {"\xF4\x90\x80\x80", U"\uFFFD"},  // Above U+10FFFF.
    };
    for (const auto& c : cases) {
        EXPECT_EQ(from_utf8(c.utf8), c.expected) << c.utf8;
    }
    // A high surrogate with no low one after it.
    EXPECT_EQ(from_utf16(std::u16string(1, char16_t{0xD800})), U"\uFFFD");
    // One past the last code point; the expected bytes are U+FFFD in UTF-8.
    EXPECT_EQ(to_utf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace plat::draw
