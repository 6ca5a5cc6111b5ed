#pragma once

#include <string>
#include <string_view>

namespace plat::draw {

// Conversions between the Unicode encodings the drawing layer meets: UTF-32 inside, UTF-16 in
// templates, UTF-8 for SDL2_ttf, fontconfig and the driver. Invalid input (lone surrogates, bad
// UTF-8 sequences, code points above U+10FFFF) becomes U+FFFD.
std::string to_utf8(std::u32string_view text);
std::string to_utf8(std::u16string_view text);
std::u32string from_utf8(std::string_view text);
std::u32string from_utf16(std::u16string_view text);

}  // namespace plat::draw
