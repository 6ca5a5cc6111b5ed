/*
 * Divides and multiplies 53-bit binary values in integer arithmetic, so that an intermediate
 * result may leave the double's exponent range without losing bits. Each operation first settles
 * zeros, infinities and undefined values by kind, then forms a 128-bit integer result and rounds
 * it once. quotient and product give values for further steps through round_to_53_bits, while
 * product_to_double ends the chain and applies the double's range.
 */
#include "calc/extended_float.h"

#include <bit>
#include <cassert>
#include <limits>

#include "calc/binary_rounding.h"
#include "calc/uint128.h"

namespace quorvane::calc {

namespace {

using Kind = ExtendedFloat::Kind;

constexpr int kSignificandBits = 53;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kSignificandBits - 1);

// The kind of a product by the kinds of its factors, indexed [a][b] in the enum's order.
constexpr Kind kProductKind[4][4] = {
    {Kind::Zero, Kind::Zero, Kind::Undefined, Kind::Undefined},
    {Kind::Zero, Kind::Finite, Kind::Infinite, Kind::Undefined},
    {Kind::Undefined, Kind::Infinite, Kind::Infinite, Kind::Undefined},
    {Kind::Undefined, Kind::Undefined, Kind::Undefined, Kind::Undefined},
};

Kind product_kind(Kind a, Kind b) {
    return kProductKind[static_cast<int>(a)][static_cast<int>(b)];
}

// Negating 0.0 gives -0.0, so a zero product keeps its sign too.
double signed_double(double magnitude, bool negative) {
    return negative ? -magnitude : magnitude;
}

// (value + f) * 2^exponent rounded to 53 bits, f as for direction_dropping. value != 0; with
// sticky, value has at least 54 significant bits.
struct Rounded53 {
    std::uint64_t significand;
    int exponent;
};

Rounded53 round_to_53_bits(Uint128 value, int exponent, bool sticky) {
    const int drop = bit_width(value) - kSignificandBits;
    if (drop <= 0) {
        assert(!sticky);
        return {static_cast<std::uint64_t>(value << -drop), exponent + drop};
    }
    auto kept = static_cast<std::uint64_t>(kept_bits(value, drop));
    if (rounds_up(direction_dropping(value, drop, sticky), kept, Tie::ToEven)) {
        ++kept;
    }
    // Rounding up 2^53 - 1 carries to 2^53, one bit too many. Halving that loses nothing, and the
    // exponent takes the factor of two.
    if (kept == 2 * kHiddenBit) {
        return {kHiddenBit, exponent + drop + 1};
    }
    return {kept, exponent + drop};
}

}  // namespace

ExtendedFloat ExtendedFloat::quotient(double dividend, const ExtendedFloat& divisor) {
    const ExtendedFloat a = from_double(dividend);
    const ExtendedFloat& b = divisor;
    assert(b.kind_ == Kind::Finite && !b.negative_);
    if (a.kind_ != Kind::Finite) {
        return a;
    }
    // Both significands lie in [2^52, 2^53), so the quotient of a * 2^64 by b lies in
    // (2^63, 2^65): at least 64 bits, the remainder deciding only the sticky bit.
    const Uint128 numerator = static_cast<Uint128>(a.significand_) << 64;
    const Uint128 quotient = numerator / b.significand_;
    const bool sticky = numerator % b.significand_ != 0;
    // The -64 undoes the shift of the dividend. For 90 / 60 the quotient is 3 * 2^62 with exponent
    // -46 + 47 - 64 = -63, which is 1.5; rounding drops 11 zero bits and leaves 3 * 2^51 with
    // exponent -52.
    const Rounded53 r = round_to_53_bits(quotient, a.exponent_ - b.exponent_ - 64, sticky);
    return {Kind::Finite, a.negative_, r.significand, r.exponent};
}

ExtendedFloat ExtendedFloat::product(const ExtendedFloat& a, const ExtendedFloat& b) {
    const Kind kind = product_kind(a.kind_, b.kind_);
    const bool negative = a.negative_ != b.negative_;
    if (kind != Kind::Finite) {
        // An undefined result carries no sign of its own, whatever the factors' signs.
        return {kind, kind != Kind::Undefined && negative};
    }
    const Uint128 exact = static_cast<Uint128>(a.significand_) * b.significand_;
    const Rounded53 r = round_to_53_bits(exact, a.exponent_ + b.exponent_, false);
    return {Kind::Finite, negative, r.significand, r.exponent};
}

double ExtendedFloat::product_to_double(const ExtendedFloat& a, const ExtendedFloat& b) {
    const bool negative = a.negative_ != b.negative_;
    switch (product_kind(a.kind_, b.kind_)) {
        case Kind::Zero:
            return signed_double(0.0, negative);
        case Kind::Infinite:
            return signed_double(std::numeric_limits<double>::infinity(), negative);
        case Kind::Undefined:
            return kUndefinedDouble;
        case Kind::Finite:
            break;
    }
    // The whole product of up to 106 bits goes to the final rounding. Going through product first
    // would round a subnormal result twice, and the first rounding could create a false tie for
    // the second.
    const Uint128 exact = static_cast<Uint128>(a.significand_) * b.significand_;
    return signed_double(round_to_double(exact, a.exponent_ + b.exponent_, false, Tie::ToEven),
                         negative);
}

}  // namespace quorvane::calc
