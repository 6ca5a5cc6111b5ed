/*
 * Checks two tables of constants in exact rational arithmetic, so no rounding in the test can hide
 * a wrong entry. One test rebuilds each 128-bit power of five and the other brackets each
 * power-of-ten ceiling, both over the full index range that the header's constants give.
 */
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/power_tables.h"
#include "tests/calc/reference/exact_numbers.h"

namespace quorvane::calc::test {

// The generated tables against GMP: every entry holds what its comment in the header promises.
namespace {

using namespace quorvane::calc;

using reference::exact_value;
using reference::power_of_ten;
using reference::power_of_two;

// 5^exponent, any integer exponent.
mpq_class power_of_five(int exponent) {
    mpz_class magnitude;
    mpz_ui_pow_ui(magnitude.get_mpz_t(), 5, static_cast<unsigned long>(std::abs(exponent)));
    return exponent >= 0 ? mpq_class(magnitude) : mpq_class(1 / mpq_class(magnitude));
}

TEST(PowerTables, PowersOfFiveAreCutTo128Bits) {
    for (int q = kMinPowerOfFive; q <= kMaxPowerOfFive; ++q) {
        const PowerOfFive& entry = kPowersOfFive[q - kMinPowerOfFive];
        const mpz_class significand = (mpz_class(static_cast<unsigned long>(entry.high)) << 64) +
                                      mpz_class(static_cast<unsigned long>(entry.low));
        // Dividing 5^q by 2^binary_exponent puts it on the scale of the significand. It must then
        // lie in [significand, significand + 1), which means cut, not rounded. A negative power of
        // five has no finite binary form, so equality is expected only from q = 0 on.
        const mpq_class scaled = power_of_five(q) * power_of_two(-entry.binary_exponent);
        EXPECT_EQ(entry.high >> 63, 1u) << "5^" << q;
        EXPECT_LE(mpq_class(significand), scaled) << "5^" << q;
        EXPECT_LT(scaled, mpq_class(significand + 1)) << "5^" << q;
        EXPECT_EQ(scaled == mpq_class(significand), q >= 0 && q <= kLargestExactPowerOfFive)
            << "5^" << q;
    }
}

TEST(PowerTables, PowerOfTenCeilingsAreTheSmallestDoublesAbove) {
    for (int k = kMinDecimalExponent; k <= kMaxDecimalExponent; ++k) {
        // The two checks together allow a single double. A power of ten that a double holds
        // exactly, such as 10^0, is its own ceiling, hence GE and not GT.
        const double ceiling = kPowerOfTenCeilings[k - kMinDecimalExponent];
        const double below = std::nextafter(ceiling, 0.0);
        EXPECT_GE(exact_value(ceiling), power_of_ten(k)) << "10^" << k;
        EXPECT_LT(exact_value(below), power_of_ten(k)) << "10^" << k;
    }
}

}  // namespace

}  // namespace quorvane::calc::test
