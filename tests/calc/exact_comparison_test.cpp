#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>

#include "calc/exact_comparison.h"
#include "calc/power_of_ten_product.h"
#include "calc/power_tables.h"
#include "tests/calc/reference/exact_numbers.h"

namespace quorvane::calc::test {

// The two ways the calculator decides a rounding: from a 128-bit table product, which may answer
// Unknown, and exactly with big integers. Both against GMP.
namespace {

using quorvane::calc::reference::floor_log2;
using quorvane::calc::reference::power_of_ten;
using quorvane::calc::reference::times_power_of_two;

mpz_class to_mpz(Uint128 value) {
    mpz_class high(static_cast<unsigned long>(value >> 64));
    return (high << 64) + mpz_class(static_cast<unsigned long>(value));
}

// x * 2^binary * 10^decimal, exactly.
mpq_class exact(Uint128 x, int binary, int decimal) {
    return times_power_of_two(mpq_class(to_mpz(x)) * power_of_ten(decimal), binary);
}

// Where value lies against the midpoint (2 * kept + 1) * 2^(lsb - 1).
RoundingDirection true_direction(const mpq_class& value, const mpz_class& kept, long lsb) {
    const mpq_class midpoint = times_power_of_two(mpq_class(2 * kept + 1), lsb - 1);
    const int order = cmp(value, midpoint);
    return order < 0 ? RoundingDirection::Down
                     : (order > 0 ? RoundingDirection::Up : RoundingDirection::Halfway);
}

Uint128 random_x(std::mt19937_64& random) {
    const int bits = std::uniform_int_distribution<int>(1, 128)(random);
    const Uint128 value = (static_cast<Uint128>(random()) << 64) | random();
    const Uint128 x = bits == 128 ? value : value & ((Uint128{1} << bits) - 1);
    return x == 0 ? 1 : x;
}

TEST(ExactComparison, AgreesWithBigRationalsNearAndOnMidpoints) {
    std::mt19937_64 random(21);
    std::uniform_int_distribution<int> decimal(quorvane::calc::kMinPowerOfFive,
                                               quorvane::calc::kMaxPowerOfFive);
    std::uniform_int_distribution<int> binary(-80, 80);
    for (int i = 0; i < 3000; ++i) {
        const Uint128 x = random_x(random);
        const int b = binary(random);
        const int d = decimal(random);
        const mpq_class value = exact(x, b, d);
        // A grid of 53-bit units at the value, and its neighbours' midpoints.
        const long lsb = floor_log2(value) - 52;
        mpz_class kept;
        const mpq_class units = times_power_of_two(value, -lsb);
        mpz_fdiv_q(kept.get_mpz_t(), units.get_num_mpz_t(), units.get_den_mpz_t());
        for (int offset = -1; offset <= 1; ++offset) {
            const mpz_class k = kept + offset;
            EXPECT_EQ(direction_exactly(x, b, d, k.get_ui(), static_cast<int>(lsb)),
                      true_direction(value, k, lsb))
                << "case " << i << ", kept offset " << offset;
        }
    }
}

TEST(ExactComparison, FindsExactMidpoints) {
    std::mt19937_64 random(22);
    for (int i = 0; i < 2000; ++i) {
        // (2 * kept + 1) * 2^(lsb - 1) written as odd * 5^k * 2^b * 10^d in three ways.
        const std::uint64_t odd = (random() >> 40) | 1;
        const int k = std::uniform_int_distribution<int>(0, 15)(random);  // kept fits 64 bits.
        const int b = std::uniform_int_distribution<int>(-60, 60)(random);
        mpz_class five_power;
        mpz_ui_pow_ui(five_power.get_mpz_t(), 5, static_cast<unsigned long>(k));
        const mpz_class odd_times_five = mpz_class(static_cast<unsigned long>(odd)) * five_power;
        const std::uint64_t kept = mpz_class((odd_times_five - 1) / 2).get_ui();
        // odd * 10^k * 2^b = odd * 5^k * 2^(k + b).
        EXPECT_EQ(direction_exactly(odd, b, k, kept, k + b + 1), RoundingDirection::Halfway);
        // odd * 5^k * 10^-k * 2^b = odd * 2^(b - k).
        if (mpz_sizeinbase(odd_times_five.get_mpz_t(), 2) <= 64) {
            EXPECT_EQ(direction_exactly(odd_times_five.get_ui(), b, -k, (odd - 1) / 2, b - k + 1),
                      RoundingDirection::Halfway);
        }
    }
}

// The 128-bit table product may only answer Unknown just below a midpoint; every other answer
// must round as the exact value does, from kept = high >> drop.
TEST(PowerOfTenProduct, DirectionRoundsLikeTheExactValueOrIsUnknown) {
    std::mt19937_64 random(23);
    std::uniform_int_distribution<int> decimal(quorvane::calc::kMinPowerOfFive,
                                               quorvane::calc::kMaxPowerOfFive);
    const int drops[] = {1, 2, 52, 64, 74, 100, 126, 127, 128, 129, 130, 200};
    for (int i = 0; i < 3000; ++i) {
        const Uint128 x = random_x(random);
        const int d = decimal(random);
        const PowerOfTenProduct product = multiply_by_power_of_ten(x, d);
        const mpq_class value = exact(x, -product.exponent - 128, d);  // In units of high.
        for (int drop : drops) {
            const mpz_class kept = drop >= 128 ? mpz_class(0) : to_mpz(product.high >> drop);
            const mpq_class midpoint = times_power_of_two(mpq_class(2 * kept + 1), drop - 1);
            const mpq_class unit = times_power_of_two(mpq_class(1), drop);
            const RoundingDirection got = direction_dropping(product, drop);
            switch (got) {
                case RoundingDirection::Down:
                    EXPECT_TRUE(value >= kept * unit && value < midpoint) << i << ", " << drop;
                    break;
                case RoundingDirection::Halfway:
                    EXPECT_TRUE(value == midpoint) << i << ", " << drop;
                    break;
                case RoundingDirection::Up:
                    EXPECT_TRUE(value > midpoint && value < midpoint + unit) << i << ", " << drop;
                    break;
                case RoundingDirection::Unknown:
                    EXPECT_FALSE(product.exact) << i << ", " << drop;
                    break;
            }
        }
    }
}

}  // namespace

}  // namespace quorvane::calc::test
