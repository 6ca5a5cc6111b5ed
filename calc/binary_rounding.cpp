/*
 * Rounds a 128-bit integer times a power of two to a double, using integer operations alone.
 * round_to_double asks double_drop how many low bits must go, classifies them with
 * direction_dropping, lets rounds_up settle the tie rule, and has compose_double build the bit
 * pattern.
 */
#include "calc/binary_rounding.h"

#include <bit>
#include <cassert>

namespace quorvane::calc {

namespace {

constexpr int kSignificandBits = 53;
constexpr int kSmallestUnitExponent = -1074;  // The last bit of a subnormal double.
constexpr int kExponentBias = 1023;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kSignificandBits - 1);
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7ff} << 52;

}  // namespace

Uint128 kept_bits(Uint128 value, int drop) {
    assert(drop >= 0);
    // Shifting a 128-bit value by 128 or more is undefined, hence the separate case.
    return drop >= 128 ? 0 : value >> drop;
}

RoundingDirection direction_dropping(Uint128 value, int drop, bool sticky) {
    assert(drop >= 1);
    // value + f < 2^128 <= half a unit of 2^drop.
    if (drop > 128) {
        return RoundingDirection::Down;
    }
    const Uint128 half = Uint128{1} << (drop - 1);
    const Uint128 rest = drop == 128 ? value : value & ((Uint128{1} << drop) - 1);
    if (rest < half) {
        return RoundingDirection::Down;  // rest + f < rest + 1 <= half.
    }
    // For value 24 and drop 4, half and rest are both 8: Halfway, or Up when sticky adds a
    // fraction.
    if (rest > half || sticky) {
        return RoundingDirection::Up;
    }
    return RoundingDirection::Halfway;
}

bool rounds_up(RoundingDirection direction, std::uint64_t kept, Tie tie) {
    assert(direction != RoundingDirection::Unknown);
    switch (direction) {
        case RoundingDirection::Up:
            return true;
        case RoundingDirection::Halfway:
            // Under ToEven, a tie at kept 5 goes up to 6, while one at 4 stays.
            return tie == Tie::AwayFromZero || (tie == Tie::ToEven && (kept & 1) != 0);
        default:
            return false;
    }
}

int double_drop(int top_bit, int exponent) {
    const int drop = top_bit - (kSignificandBits - 1);
    // With top_bit 60 and exponent -1100, drop would be 8 and the last bit worth 2^-1092; 26 is
    // returned instead, leaving 35 bits.
    if (exponent + drop < kSmallestUnitExponent) {
        return kSmallestUnitExponent - exponent;
    }
    return drop;
}

double compose_double(std::uint64_t kept, int lsb_exponent) {
    if (kept == 2 * kHiddenBit) {
        kept = kHiddenBit;
        ++lsb_exponent;
    }
    if (kept < kHiddenBit) {
        assert(kept == 0 || lsb_exponent == kSmallestUnitExponent);
        // A subnormal's exponent field is zero, so kept is already the whole bit pattern.
        return std::bit_cast<double>(kept);
    }
    // kept * 2^lsb = 1.f * 2^(lsb + 52); the field holds that exponent plus the bias.
    const int biased = lsb_exponent + (kSignificandBits - 1) + kExponentBias;
    // An lsb_exponent of 971 gives 2046, the largest finite exponent field; 972 gives infinity.
    if (biased >= 0x7ff) {
        return std::bit_cast<double>(kInfinityBits);
    }
    return std::bit_cast<double>((static_cast<std::uint64_t>(biased) << 52) | (kept - kHiddenBit));
}

double round_to_double(Uint128 value, int exponent, bool sticky, Tie tie) {
    assert(value != 0);
    const int drop = double_drop(bit_width(value) - 1, exponent);
    // Nothing is lost here: the value 1 with exponent 0 has drop -52 and becomes 2^52 * 2^-52.
    if (drop <= 0) {
        assert(!sticky);
        return compose_double(static_cast<std::uint64_t>(value << -drop), exponent + drop);
    }
    const auto kept = static_cast<std::uint64_t>(kept_bits(value, drop));
    const bool up = rounds_up(direction_dropping(value, drop, sticky), kept, tie);
    // The sum may reach 2^53, which compose_double renormalizes.
    return compose_double(kept + (up ? 1 : 0), exponent + drop);
}

}  // namespace quorvane::calc
