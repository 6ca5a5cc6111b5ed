#pragma once

#include "calc/binary_rounding.h"
#include "calc/uint128.h"

namespace quorvane::calc {

// x * 10^q from the 128-bit table of powers of five, as a 256-bit product P = high * 2^128 + low
// whose bit 0 is worth 2^exponent. The value lies in [P, P + 2^128) times 2^exponent, strictly
// above P unless exact, and is exactly P when exact. high has its top bit at index 126 or 127.
struct PowerOfTenProduct {
    Uint128 high;
    Uint128 low;
    int exponent;
    bool exact;
};

// x != 0; kMinPowerOfFive <= q <= kMaxPowerOfFive. Exact for 0 <= q <= 55.
PowerOfTenProduct multiply_by_power_of_ten(Uint128 x, int q);

// Where the product's value lies against the midpoint kept + 1/2, in units of 2^drop counted in
// the bits of high, with kept = high >> drop: Down below it (the value rounds to kept), Halfway on
// it, Up above it (the value rounds to kept + 1; it may have carried past kept + 1, but stays
// below kept + 3/2). drop >= 1, any size. Unknown, for an inexact product only, when the value
// lies so close below the midpoint that the table's error could carry it across: the rest of high
// below the unit is then half a unit less one.
RoundingDirection direction_dropping(const PowerOfTenProduct& product, int drop);

}  // namespace quorvane::calc
