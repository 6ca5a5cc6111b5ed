#pragma once

#include <cstdint>

#include "calc/uint128.h"

namespace quorvane::calc {

// How a positive value exactly halfway between its two candidates is rounded: to the one with an
// even last bit (the arithmetic of doubles), to the lower one (the reading of decimal texts), or to
// the upper one (the 17 digits of the fee).
enum class Tie { ToEven, TowardZero, AwayFromZero };

// Where a value lies against the midpoint between the candidate below it and the one above it.
// Unknown is given only for approximate values that lie too close to the midpoint to tell.
enum class RoundingDirection { Down, Halfway, Up, Unknown };

// Bits kept when the low `drop` bits of value are dropped: value >> drop, 0 when drop >= 128.
// drop >= 0.
Uint128 kept_bits(Uint128 value, int drop);

// Where value + f lies against the midpoint of the unit of 2^drop that it falls in, where f = 0
// when sticky is false and 0 < f < 1 when it is true. drop >= 1, any size. Never Unknown.
RoundingDirection direction_dropping(Uint128 value, int drop, bool sticky);

// Whether a value in `direction` from the candidate `kept` rounds up to kept + 1. The last bit of
// kept breaks ToEven ties. direction is not Unknown.
bool rounds_up(RoundingDirection direction, std::uint64_t kept, Tie tie);

// The number of low bits to drop from a positive value whose top set bit has index top_bit and
// whose bit 0 is worth 2^exponent, so that what is kept fits a double: 53 bits, or fewer for a
// subnormal, whose last kept bit is worth 2^-1074. Zero or less means nothing is dropped.
int double_drop(int top_bit, int exponent);

// The positive double kept * 2^lsb_exponent. kept is what double_drop and rounding left: either
// 2^52 <= kept <= 2^53 (normal; 2^53 is a carry out of the rounding), or kept < 2^52 with
// lsb_exponent == -1074 (subnormal or zero). Beyond the largest double gives infinity.
double compose_double(std::uint64_t kept, int lsb_exponent);

// The double nearest (value + f) * 2^exponent, f as for direction_dropping, with ties broken by
// `tie`; overflow gives infinity, underflow a subnormal or zero, all positive. value != 0; when
// sticky is true, value must have at least 54 significant bits.
double round_to_double(Uint128 value, int exponent, bool sticky, Tie tie);

}  // namespace quorvane::calc
