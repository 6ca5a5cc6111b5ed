#include "calc/exact_comparison.h"

#include <cassert>
#include <compare>

#include "calc/big_unsigned.h"
#include "calc/power_tables.h"

namespace quorvane::calc {

RoundingDirection direction_exactly(Uint128 x, int binary_exponent, int decimal_exponent,
                                    std::uint64_t kept, int lsb_exponent) {
    assert(x != 0 && decimal_exponent >= kMinPowerOfFive && decimal_exponent <= kMaxPowerOfFive);
    // Compare value * 2^value_exponent with midpoint * 2^midpoint_exponent, both integers, after
    // moving the power of five to whichever side keeps it a whole number: 10^d = 5^d * 2^d.
    BigUnsigned value(x);
    BigUnsigned midpoint(2 * static_cast<Uint128>(kept) + 1);
    const int value_exponent = binary_exponent + decimal_exponent;
    const int midpoint_exponent = lsb_exponent - 1;
    if (decimal_exponent >= 0) {
        value.multiply_by_power_of_five(decimal_exponent);
    } else {
        midpoint.multiply_by_power_of_five(-decimal_exponent);
    }
    // Line up the powers of two by shifting the side with the larger one; the two sides then
    // differ by less than a factor of four, which keeps both within the big integers' width.
    if (value_exponent > midpoint_exponent) {
        value.shift_left(value_exponent - midpoint_exponent);
    } else {
        midpoint.shift_left(midpoint_exponent - value_exponent);
    }
    const std::strong_ordering order = value <=> midpoint;
    if (order < 0) {
        return RoundingDirection::Down;
    }
    return order > 0 ? RoundingDirection::Up : RoundingDirection::Halfway;
}

}  // namespace quorvane::calc
