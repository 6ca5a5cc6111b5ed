#include "calc/decimal_to_double.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "calc/binary_rounding.h"
#include "calc/exact_comparison.h"
#include "calc/power_of_ten_product.h"
#include "calc/power_tables.h"

namespace quorvane::calc {

namespace {

// Up to 10^22 every power of ten is a double exactly.
constexpr int kLargestExactDoublePowerOfTen = 22;
constexpr Uint128 kTwoTo53 = Uint128{1} << 53;
// From 10^309 on, every significand >= 1 is beyond the largest double.
constexpr std::int64_t kLargestFiniteExponent = 308;

constexpr auto kDoublePowersOfTen = [] {
    std::array<double, kLargestExactDoublePowerOfTen + 1> powers{};
    powers[0] = 1.0;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10.0;
    }
    return powers;
}();

// The largest significand whose product with 10^k stays at most 2^53, and so is a double.
constexpr auto kLargestExactMultiplicands = [] {
    std::array<std::uint64_t, kLargestExactDoublePowerOfTen + 1> limits{};
    Uint128 power = 1;
    for (auto& limit : limits) {
        limit = static_cast<std::uint64_t>(kTwoTo53 / power);
        power *= 10;
    }
    return limits;
}();

// The exact cases that need no table: significand < 2^53 and |exponent| <= 22, so both factors
// are doubles. A product of at most 2^53 is itself a double. A quotient by 10^k is rounded once,
// by the division, and is never a tie: a midpoint between doubles has 54 significant bits, while
// significand / 10^k = m * 2^j with an odd m of 54 bits would make significand >= m > 2^53.
// Empty when the shortcut does not apply.
std::optional<double> shortcut_value(Uint128 significand, std::int64_t exponent) {
    if (significand >= kTwoTo53 || exponent < -kLargestExactDoublePowerOfTen ||
        exponent > kLargestExactDoublePowerOfTen) {
        return std::nullopt;
    }
    const auto small = static_cast<std::uint64_t>(significand);
    if (exponent < 0) {
        return static_cast<double>(small) / kDoublePowersOfTen[-exponent];
    }
    if (small > kLargestExactMultiplicands[exponent]) {
        return std::nullopt;
    }
    return static_cast<double>(small) * kDoublePowersOfTen[exponent];
}

// significand * 10^exponent for significand != 0 and exponent within the table. Kept out of line
// so that the shortcut's callers stay lean.
[[gnu::noinline]] double table_value(Uint128 significand, int exponent) {
    const PowerOfTenProduct product = multiply_by_power_of_ten(significand, exponent);
    const int high_exponent = product.exponent + 128;
    const int drop = double_drop(bit_width(product.high) - 1, high_exponent);
    const int lsb_exponent = high_exponent + drop;
    const auto kept = static_cast<std::uint64_t>(kept_bits(product.high, drop));
    RoundingDirection direction = direction_dropping(product, drop);
    if (direction == RoundingDirection::Unknown) {
        direction = direction_exactly(significand, 0, exponent, kept, lsb_exponent);
    }
    const bool up = rounds_up(direction, kept, Tie::TowardZero);
    return compose_double(kept + (up ? 1 : 0), lsb_exponent);
}

double magnitude(Uint128 significand, std::int64_t exponent) {
    if (significand == 0 || exponent < kMinPowerOfFive) {
        // Below 10^24 * 10^-349, far under half the smallest subnormal.
        return 0.0;
    }
    if (exponent > kLargestFiniteExponent) {
        return std::numeric_limits<double>::infinity();
    }
    if (const std::optional<double> shortcut = shortcut_value(significand, exponent)) {
        return *shortcut;
    }
    return table_value(significand, static_cast<int>(exponent));
}

}  // namespace

double decimal_to_double(const DecimalNumber& number) {
    if (!number.has_digits) {
        return 0.0;
    }
    const double value = magnitude(number.significand, number.exponent);
    return number.negative ? -value : value;
}

}  // namespace quorvane::calc
