#pragma once

#include <cstdint>

namespace quorvane::calc {

inline constexpr int kSignificantDigits = 17;

// A non-negative decimal of 17 significant digits: digits * 10^(exponent - 16), with
// 10^16 <= digits < 10^17, so exponent is the place of the leading digit; zero is digits == 0
// and exponent == 0.
struct SeventeenDigits {
    std::uint64_t digits;
    int exponent;
};

// The exact decimal value of magnitude (a finite double >= 0, any sign bit ignored) rounded to
// the nearest 17-digit decimal. A value exactly halfway between two of them (possible only for
// values from 10^14 up to 2^53 with a fraction, such as 1000000000000000.25) takes the upper one.
// No heap, no exceptions.
SeventeenDigits to_seventeen_digits(double magnitude);

}  // namespace quorvane::calc
