#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/power_tables.h"

// The generated tables against GMP: every entry holds what its comment in the header promises.
namespace {

using namespace quorvane::calc;

mpq_class power_of_two(long exponent) {
    mpq_class result(1);
    if (exponent >= 0) {
        mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), exponent);
    } else {
        mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), -exponent);
    }
    return result;
}

mpq_class power(unsigned long base, int exponent) {
    mpz_class magnitude;
    mpz_ui_pow_ui(magnitude.get_mpz_t(), base, static_cast<unsigned long>(std::abs(exponent)));
    return exponent >= 0 ? mpq_class(magnitude) : 1 / mpq_class(magnitude);
}

mpq_class exact(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    return mpq_class(std::ldexp(fraction, 53)) * power_of_two(exponent - 53);
}

TEST(PowerTables, PowersOfFiveAreCutTo128Bits) {
    for (int q = kMinPowerOfFive; q <= kMaxPowerOfFive; ++q) {
        const PowerOfFive& entry = kPowersOfFive[q - kMinPowerOfFive];
        const mpz_class significand = (mpz_class(static_cast<unsigned long>(entry.high)) << 64) +
                                      mpz_class(static_cast<unsigned long>(entry.low));
        const mpq_class scaled = power(5, q) * power_of_two(-entry.binary_exponent);
        EXPECT_EQ(entry.high >> 63, 1u) << "5^" << q;
        EXPECT_LE(mpq_class(significand), scaled) << "5^" << q;
        EXPECT_LT(scaled, mpq_class(significand + 1)) << "5^" << q;
        EXPECT_EQ(scaled == mpq_class(significand), q >= 0 && q <= kLargestExactPowerOfFive)
            << "5^" << q;
    }
}

TEST(PowerTables, PowerOfTenCeilingsAreTheSmallestDoublesAbove) {
    for (int k = kMinDecimalExponent; k <= kMaxDecimalExponent; ++k) {
        const double ceiling = kPowerOfTenCeilings[k - kMinDecimalExponent];
        const double below = std::nextafter(ceiling, 0.0);
        EXPECT_GE(exact(ceiling), power(10, k)) << "10^" << k;
        EXPECT_LT(exact(below), power(10, k)) << "10^" << k;
    }
}

}  // namespace
