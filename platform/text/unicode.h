#pragma once

#include <string>
#include <string_view>

namespace plat::text {

// The one set of conversions between the Unicode encodings the platform meets: UTF-8 (drivers,
// fonts and fontconfig, the automation runner), UTF-16 (resources) and UTF-32 (window texts).
// Malformed input never fails. Decoding UTF-8 follows the Unicode Standard's recommended
// practice: each maximal subpart of an ill-formed sequence (the longest prefix of a well-formed
// sequence, or else a single byte) becomes one U+FFFD, and decoding goes on at the next byte.
// So "\xE5\x86x" gives U+FFFD 'x', and "\xE0\x80\x80" (overlong) gives three U+FFFD. A lone
// surrogate in UTF-16, and a surrogate or a value above U+10FFFF in UTF-32, become U+FFFD.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string utf8_to_utf32(std::string_view utf8);
std::string utf32_to_utf8(std::u32string_view utf32);
std::u32string utf16_to_utf32(std::u16string_view utf16);
std::u16string utf32_to_utf16(std::u32string_view utf32);
std::string utf16_to_utf8(std::u16string_view utf16);

}  // namespace plat::text
