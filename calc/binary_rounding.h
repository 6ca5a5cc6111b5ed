#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "calc/uint128.h"

// The rounding steps shared by every stage; inline, since each runs several times per fee.
namespace quorvane::calc {

// How a positive value exactly halfway between its two candidates is rounded: to the one with an
// even last bit (the arithmetic of doubles), to the lower one (the reading of decimal texts), or to
// the upper one (the 17 digits of the fee).
enum class Tie { ToEven, TowardZero, AwayFromZero };

// Where a value lies against the midpoint between the candidate below it and the one above it.
// Unknown is given only for approximate values that lie too close to the midpoint to tell.
enum class RoundingDirection { Down, Halfway, Up, Unknown };

inline constexpr int kDoubleSignificandBits = 53;
inline constexpr int kSmallestDoubleUnitExponent = -1074;  // The last bit of a subnormal double.

// Bits kept when the low `drop` bits of value are dropped: value >> drop, 0 when drop >= 128.
// drop >= 0.
inline Uint128 kept_bits(Uint128 value, int drop) {
    assert(drop >= 0);
    return drop >= 128 ? 0 : value >> drop;
}

// Where value + f lies against the midpoint of the unit of 2^drop that it falls in, where f = 0
// when sticky is false and 0 < f < 1 when it is true. drop >= 1, any size. Never Unknown.
inline RoundingDirection direction_dropping(Uint128 value, int drop, bool sticky) {
    assert(drop >= 1);
    if (drop > 128) {
        return RoundingDirection::Down;  // value + f < 2^128 <= half a unit.
    }
    const Uint128 half = Uint128{1} << (drop - 1);
    const Uint128 rest = drop == 128 ? value : value & ((Uint128{1} << drop) - 1);
    if (rest < half) {
        return RoundingDirection::Down;  // rest + f < rest + 1 <= half.
    }
    if (rest > half || sticky) {
        return RoundingDirection::Up;
    }
    return RoundingDirection::Halfway;
}

// Whether a value in `direction` from the candidate `kept` rounds up to kept + 1. The last bit of
// kept breaks ToEven ties. direction is not Unknown.
inline bool rounds_up(RoundingDirection direction, std::uint64_t kept, Tie tie) {
    assert(direction != RoundingDirection::Unknown);
    if (direction == RoundingDirection::Halfway) {
        return tie == Tie::AwayFromZero || (tie == Tie::ToEven && (kept & 1) != 0);
    }
    return direction == RoundingDirection::Up;
}

// The number of low bits to drop from a positive value whose top set bit has index top_bit and
// whose bit 0 is worth 2^exponent, so that what is kept fits a double: 53 bits, or fewer for a
// subnormal, whose last kept bit is worth 2^-1074. Zero or less means nothing is dropped.
inline int double_drop(int top_bit, int exponent) {
    const int drop = top_bit - (kDoubleSignificandBits - 1);
    if (exponent + drop < kSmallestDoubleUnitExponent) {
        return kSmallestDoubleUnitExponent - exponent;
    }
    return drop;
}

// The positive double kept * 2^lsb_exponent. kept is what double_drop and rounding left: either
// 2^52 <= kept <= 2^53 (normal; 2^53 is a carry out of the rounding), or kept < 2^52 with
// lsb_exponent == -1074 (subnormal or zero). Beyond the largest double gives infinity.
inline double compose_double(std::uint64_t kept, int lsb_exponent) {
    constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kDoubleSignificandBits - 1);
    constexpr int kExponentBias = 1023;
    if (kept == 2 * kHiddenBit) {
        kept = kHiddenBit;
        ++lsb_exponent;
    }
    if (kept < kHiddenBit) {
        assert(kept == 0 || lsb_exponent == kSmallestDoubleUnitExponent);
        return std::bit_cast<double>(kept);
    }
    // kept * 2^lsb = 1.f * 2^(lsb + 52); the field holds that exponent plus the bias.
    const int biased = lsb_exponent + (kDoubleSignificandBits - 1) + kExponentBias;
    if (biased >= 0x7ff) {
        return std::bit_cast<double>(std::uint64_t{0x7ff} << 52);  // Infinity.
    }
    return std::bit_cast<double>((static_cast<std::uint64_t>(biased) << 52) | (kept - kHiddenBit));
}

// The double nearest (value + f) * 2^exponent, f as for direction_dropping, with ties broken by
// `tie`; overflow gives infinity, underflow a subnormal or zero, all positive. value != 0; when
// sticky is true, value must have at least 54 significant bits.
inline double round_to_double(Uint128 value, int exponent, bool sticky, Tie tie) {
    assert(value != 0);
    const int drop = double_drop(bit_width(value) - 1, exponent);
    if (drop <= 0) {
        assert(!sticky);
        return compose_double(static_cast<std::uint64_t>(value << -drop), exponent + drop);
    }
    const auto kept = static_cast<std::uint64_t>(kept_bits(value, drop));
    const bool up = rounds_up(direction_dropping(value, drop, sticky), kept, tie);
    return compose_double(kept + (up ? 1 : 0), exponent + drop);
}

}  // namespace quorvane::calc
