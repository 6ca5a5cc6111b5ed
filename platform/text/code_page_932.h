#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::text {

// Code page 932 (Japanese, Shift JIS as the platform defines it) for every narrow text that the
// program reads or writes. A character takes one byte (ASCII 0x00-0x7F, half-width katakana
// 0xA1-0xDF) or two (a lead byte 0x81-0x9F or 0xE0-0xFC, then a trail byte 0x40-0x7E or
// 0x80-0xFC).

// True for the bytes that begin a two-byte character.
bool is_cp932_lead_byte(unsigned char byte);

// Encodes Unicode text. A character that code page 932 cannot hold becomes "?", and so does one
// that the code page holds only approximately (a character that would decode to a different one,
// such as U+00A5 to the backslash). Never fails.
std::string to_cp932(std::u32string_view text);

// Decodes narrow text. A byte that begins no character, a lead byte without a valid trail byte,
// and an unassigned pair become "?". Never fails.
std::u32string from_cp932(std::string_view bytes);

// The length in bytes of the longest prefix of `bytes` that is at most `max_bytes` long and does
// not end inside a two-byte character. Characters are split as from_cp932 splits them: a lead
// byte without a valid trail byte counts as a (broken) character of one byte.
std::size_t cp932_fit(std::string_view bytes, std::size_t max_bytes);

// The number of bytes `text` takes in code page 932, as to_cp932(text).size() without building it.
std::size_t cp932_length(std::u32string_view text);

}  // namespace plat::text
