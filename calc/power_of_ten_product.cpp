#include "calc/power_of_ten_product.h"

#include <cassert>
#include <cstdint>

#include "calc/power_tables.h"

namespace quorvane::calc {

namespace {

struct Product256 {
    Uint128 high;
    Uint128 low;
};

Product256 multiply_128(Uint128 a, Uint128 b) {
    const auto a0 = static_cast<std::uint64_t>(a);
    const auto a1 = static_cast<std::uint64_t>(a >> 64);
    const auto b0 = static_cast<std::uint64_t>(b);
    const auto b1 = static_cast<std::uint64_t>(b >> 64);
    const Uint128 p00 = static_cast<Uint128>(a0) * b0;
    const Uint128 p01 = static_cast<Uint128>(a0) * b1;
    const Uint128 p10 = static_cast<Uint128>(a1) * b0;
    const Uint128 p11 = static_cast<Uint128>(a1) * b1;
    // At most three 64-bit terms: no overflow of 128 bits.
    const Uint128 middle =
        (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64),
            (middle << 64) | static_cast<std::uint64_t>(p00)};
}

}  // namespace

PowerOfTenProduct multiply_by_power_of_ten(Uint128 x, int q) {
    assert(x != 0 && q >= kMinPowerOfFive && q <= kMaxPowerOfFive);
    const int shift = 128 - bit_width(x);
    const PowerOfFive& power = kPowersOfFive[q - kMinPowerOfFive];
    const Uint128 significand = (static_cast<Uint128>(power.high) << 64) | power.low;
    const Product256 product = multiply_128(x << shift, significand);
    // x * 10^q = (x * 2^shift) * (5^q * 2^-b) * 2^(b + q - shift).
    return {product.high, product.low, power.binary_exponent + q - shift,
            q >= 0 && q <= kLargestExactPowerOfFive};
}

RoundingDirection direction_dropping(const PowerOfTenProduct& product, int drop) {
    if (product.exact) {
        return direction_dropping(product.high, drop, product.low != 0);
    }
    // The value is P + e with 0 < e < 2^128: in units of high it is high + f with 0 < f < 2,
    // since low + e < 2^129. So it lies below the midpoint when the rest of high is at most half
    // a unit less two, and above it when the rest is at least half a unit.
    if (drop > 129) {
        return RoundingDirection::Down;
    }
    const Uint128 all_ones = ~Uint128{0};
    if (drop == 129) {
        return product.high == all_ones ? RoundingDirection::Unknown : RoundingDirection::Down;
    }
    const Uint128 half = Uint128{1} << (drop - 1);
    const Uint128 rest = drop == 128 ? product.high : product.high & ((Uint128{1} << drop) - 1);
    if (rest >= half) {
        return RoundingDirection::Up;
    }
    return rest == half - 1 ? RoundingDirection::Unknown : RoundingDirection::Down;
}

}  // namespace quorvane::calc
