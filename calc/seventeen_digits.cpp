#include "calc/seventeen_digits.h"

#include <algorithm>
#include <bit>

#include "calc/binary_rounding.h"
#include "calc/exact_comparison.h"
#include "calc/power_of_ten_product.h"
#include "calc/power_tables.h"

namespace quorvane::calc {

namespace {

constexpr std::uint64_t kSmallestDigits = 10'000'000'000'000'000;  // 10^16
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;

// A positive finite double as significand * 2^exponent.
struct BinaryValue {
    std::uint64_t significand;
    int exponent;
};

BinaryValue decode(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int field = static_cast<int>(bits >> 52) & 0x7ff;
    const std::uint64_t fraction = bits & kFractionMask;
    if (field == 0) {
        return {fraction, -1074};
    }
    return {fraction | (kFractionMask + 1), field - 1075};
}

bool at_least_power_of_ten(double magnitude, int k) {
    return magnitude >= kPowerOfTenCeilings[k - kMinDecimalExponent];
}

// floor(log10(magnitude)), exactly: an estimate from the binary exponent, off by at most two,
// corrected against the table of power-of-ten ceilings.
int decimal_exponent(double magnitude, const BinaryValue& value) {
    const int binary_exponent =
        static_cast<int>(std::bit_width(value.significand)) - 1 + value.exponent;
    // 78913 / 2^18 is log10(2) within 1e-6; the shift rounds toward minus infinity.
    int k = std::clamp((binary_exponent * 78913) >> 18, kMinDecimalExponent, kMaxDecimalExponent);
    while (k > kMinDecimalExponent && !at_least_power_of_ten(magnitude, k)) {
        --k;
    }
    while (k < kMaxDecimalExponent && at_least_power_of_ten(magnitude, k + 1)) {
        ++k;
    }
    return k;
}

}  // namespace

SeventeenDigits to_seventeen_digits(double magnitude) {
    const BinaryValue value = decode(magnitude);
    if (value.significand == 0) {
        return {0, 0};
    }
    const int exponent = decimal_exponent(magnitude, value);
    // W = magnitude * 10^scale lies in [10^16, 10^17); its nearest integer is the 17 digits.
    const int scale = kSignificantDigits - 1 - exponent;
    const PowerOfTenProduct product = multiply_by_power_of_ten(value.significand, scale);
    // W < 2^57 while high >= 2^126, so the integer part ends at least 69 bits into high.
    const int drop = -(product.exponent + value.exponent + 128);
    auto digits = static_cast<std::uint64_t>(kept_bits(product.high, drop));
    RoundingDirection direction = direction_dropping(product, drop);
    if (direction == RoundingDirection::Unknown) {
        direction = direction_exactly(value.significand, value.exponent, scale, digits, 0);
    }
    if (rounds_up(direction, digits, Tie::AwayFromZero)) {
        ++digits;
    }
    if (digits == 10 * kSmallestDigits) {
        return {kSmallestDigits, exponent + 1};
    }
    return {digits, exponent};
}

}  // namespace quorvane::calc
