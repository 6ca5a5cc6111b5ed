#pragma once

#include <bit>
#include <cstdint>

namespace quorvane::calc {

// The undefined value as a double: the negative quiet not-a-number that x86 hardware produces for
// zero times an infinity.
inline constexpr double kUndefinedDouble = std::bit_cast<double>(std::uint64_t{0xfff8000000000000});

// A binary floating-point value with a double's 53-bit significand and an exponent that is not
// confined to the double's range, for the intermediate results of the fee arithmetic: a quotient
// or product beyond the largest double, or below the smallest normal one, stays finite and keeps
// all 53 bits. Each operation rounds its exact result once, to nearest with ties to even.
// Every value of the fee arithmetic, exact products included, stays between about 2^-3300 and
// 2^3100 in magnitude, far inside the int exponent.
class ExtendedFloat {
public:
    // Undefined is IEEE's not-a-number: what zero times an infinity gives.
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, Undefined };

    // The value of a double, exactly; a subnormal is normalised to 53 bits.
    static constexpr ExtendedFloat from_double(double value);

    // dividend / divisor rounded to 53 bits. divisor is Finite and positive. Zeros, infinities
    // and not-a-number keep their kind and sign.
    static ExtendedFloat quotient(double dividend, const ExtendedFloat& divisor);

    // a * b rounded to 53 bits, with the IEEE rules for special values: signs multiply, zero times
    // an infinity is Undefined, and Undefined stays Undefined.
    static ExtendedFloat product(const ExtendedFloat& a, const ExtendedFloat& b);

    // a * b rounded once, as double multiplication does, into the double's range: beyond the
    // largest double gives an infinity, below the smallest normal one a subnormal or a zero, with
    // the product's sign. Undefined gives the negative quiet not-a-number that x86 hardware
    // produces for zero times an infinity.
    static double product_to_double(const ExtendedFloat& a, const ExtendedFloat& b);

    Kind kind() const { return kind_; }
    bool negative() const { return negative_; }
    // For Finite: 2^52 <= significand < 2^53, value = significand * 2^exponent.
    std::uint64_t significand() const { return significand_; }
    int exponent() const { return exponent_; }

private:
    constexpr ExtendedFloat(Kind kind, bool negative, std::uint64_t significand = 0,
                            int exponent = 0)
        : kind_(kind), negative_(negative), significand_(significand), exponent_(exponent) {}

    Kind kind_;
    bool negative_;
    std::uint64_t significand_;
    int exponent_;
};

constexpr ExtendedFloat ExtendedFloat::from_double(double value) {
    constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;
    constexpr int kExponentField = 0x7ff;
    // A normal double with exponent field E is (2^52 + fraction) * 2^(E - 1075), a subnormal
    // fraction * 2^-1074.
    constexpr int kExponentOffset = 1075;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>(bits >> 52) & kExponentField;
    const std::uint64_t fraction = bits & (kHiddenBit - 1);
    if (field == kExponentField) {
        return {fraction != 0 ? Kind::Undefined : Kind::Infinite, negative};
    }
    if (field == 0) {
        if (fraction == 0) {
            return {Kind::Zero, negative};
        }
        const int shift = 53 - static_cast<int>(std::bit_width(fraction));
        return {Kind::Finite, negative, fraction << shift, 1 - kExponentOffset - shift};
    }
    return {Kind::Finite, negative, fraction | kHiddenBit, field - kExponentOffset};
}

}  // namespace quorvane::calc
