#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace quorvane::calc::reference {

// Seeded random and adversarial inputs of the fee computation: field texts (at most 98 bytes,
// without NUL) and fee values. The same seed gives the same sequence on every machine.
class FeeInputGenerator {
public:
    explicit FeeInputGenerator(std::uint64_t seed) : random_(seed) {}

    // One field text from a mix of all the kinds below.
    std::string field_text();

    // Blanks, a sign, digits with a point, an exponent and trailing bytes, each part optional,
    // with runs of nines and zeros and exponents near every limit.
    std::string decimal_text();

    // A midpoint between two neighbouring doubles, exact or nudged by one unit of its last digit,
    // cut to 17 to 40 digits or lengthened with more digits.
    std::string midpoint_text();

    // Values at the edges: the largest double and beyond, the smallest normal and subnormal
    // doubles and half of the latter, exact powers of ten, the 5200 exponent limit.
    std::string boundary_text();

    // Random bytes, and mixtures of number characters with code page 932 characters (full-width
    // digits, the ideographic space, the yen sign).
    std::string garbage_text();

    // A random double written in its shortest form, with 17 digits, or in fixed notation.
    std::string double_text();

    // A small everyday number such as "1200" or "26.5".
    std::string typical_text();

    // A fee value: random bit patterns, values near the half-cent boundary of two decimals, ties
    // of 17 digits, values near the 99-byte limit, zeros, infinities and not-a-number.
    double fee_value();

    // A field value for the fee arithmetic: any finite double, mostly far from 1, or a special one.
    double field_value();

private:
    int uniform(int low, int high);        // Inclusive.
    std::size_t index(std::size_t count);  // Below count.
    bool chance(double probability);
    std::string digits(int count);
    std::string exponent_part();
    double random_finite_double();

    std::mt19937_64 random_;
};

// A printable form of a text for test messages: bytes outside ASCII's printable range as \xNN.
std::string escaped(const std::string& text);

}  // namespace quorvane::calc::reference
