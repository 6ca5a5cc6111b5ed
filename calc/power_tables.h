#pragma once

#include <cstdint>

namespace quorvane::calc {

// Constant tables of the fee computation, generated with exact integers by calc/power_tables.py.

// 5^q as a 128-bit significand cut (not rounded) to its top 128 bits:
// (high * 2^64 + low) <= 5^q * 2^-binary_exponent < (high * 2^64 + low) + 1, with the top bit of
// high set. The significand is exact, equal to 5^q * 2^-binary_exponent, for 0 <= q <= 55.
struct PowerOfFive {
    std::uint64_t high;
    std::uint64_t low;
    int binary_exponent;
};

// The range covers every scaling the fee computation asks for: a 24-digit decimal between half the
// smallest subnormal double and the largest double, and any double scaled to 17 digits.
inline constexpr int kMinPowerOfFive = -348;
inline constexpr int kMaxPowerOfFive = 340;
inline constexpr int kLargestExactPowerOfFive = 55;

// Index q - kMinPowerOfFive.
extern const PowerOfFive kPowersOfFive[kMaxPowerOfFive - kMinPowerOfFive + 1];

// The decimal exponents of positive finite doubles: floor(log10(v)) for v from the smallest
// subnormal to the largest double.
inline constexpr int kMinDecimalExponent = -324;
inline constexpr int kMaxDecimalExponent = 308;

// The smallest double at or above 10^k, index k - kMinDecimalExponent: a double v is at least
// 10^k exactly when it is at least this entry.
extern const double kPowerOfTenCeilings[kMaxDecimalExponent - kMinDecimalExponent + 1];

}  // namespace quorvane::calc
