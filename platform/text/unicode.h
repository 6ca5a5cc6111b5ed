#pragma once

#include <string>
#include <string_view>

namespace plat::text {

// Conversions between the Unicode encodings the platform meets: UTF-8 (drivers, fonts, the
// automation runner), UTF-16 (resources) and UTF-32 (window texts). Malformed input never fails:
// each ill-formed sequence becomes one U+FFFD, so any byte string converts.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string utf8_to_utf32(std::string_view utf8);
std::string utf32_to_utf8(std::u32string_view utf32);
std::u32string utf16_to_utf32(std::u16string_view utf16);
std::u16string utf32_to_utf16(std::u32string_view utf32);

}  // namespace plat::text
