#pragma once

#include <cstdint>

#include "calc/uint128.h"

namespace quorvane::calc {

// The decimal number at the start of a field's text: (-1)^negative * significand * 10^exponent.
struct DecimalNumber {
    // False when the text holds no digit of a mantissa: the number is then positive zero,
    // whatever the sign read.
    bool has_digits = false;
    bool negative = false;
    // The first (at most kMaxSignificantDigits) significant digits as an integer, < 10^24.
    Uint128 significand = 0;
    // Counts every integer digit beyond those kept. Its size is bounded only by the text's length
    // and the exponent limit, so it is held wide.
    std::int64_t exponent = 0;
};

// Significant digits that take part in a number's value; leading zeros do not count.
inline constexpr int kMaxSignificantDigits = 24;
// The largest exponent read; any larger one counts as kExponentLimit + 1.
inline constexpr int kExponentLimit = 5200;

// Reads the longest beginning of a NUL-terminated text that forms a decimal number: blanks
// (bytes 0x09 to 0x0D and 0x20), an optional sign, ASCII digits with at most one ".", at least
// one digit, then optionally "e", "E", "d" or "D", an optional sign and at least one digit. Any
// other byte, the second "." or a sign after the mantissa ends it; an exponent letter without
// digits after it is not taken. Never reads past the NUL. No locale,
// no heap, no exceptions.
DecimalNumber scan_decimal(const char* text);

}  // namespace quorvane::calc
