/*
 * Exact arithmetic on GMP rationals: powers, scaling by powers of two, floors of logarithms and
 * the exact value of a double. The logarithms start from a cheap estimate and correct it by exact
 * comparisons, so no rounding reaches a result.
 */
#include "tests/calc/reference/exact_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quorvane::calc::reference {

mpq_class times_power_of_two(const mpq_class& value, long exponent) {
    mpq_class result = value;
    if (exponent >= 0) {
        mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned long>(exponent));
    } else {
        mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned long>(-exponent));
    }
    return result;
}

mpq_class power_of_two(long exponent) {
    return times_power_of_two(mpq_class(1), exponent);
}

mpq_class power_of_ten(long exponent) {
    mpz_class magnitude;
    mpz_ui_pow_ui(magnitude.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
    return exponent >= 0 ? mpq_class(magnitude) : mpq_class(1 / mpq_class(magnitude));
}

long floor_log2(const mpq_class& value) {
    // The difference of the bit lengths is the result or one above it. For 1/3 it is 1 - 2 = -1,
    // and as 1/3 < 1/2 the loop lowers it to -2. The value must be positive: zero lies below every
    // power of two, so this loop would not end.
    long guess = static_cast<long>(mpz_sizeinbase(value.get_num_mpz_t(), 2)) -
                 static_cast<long>(mpz_sizeinbase(value.get_den_mpz_t(), 2));
    while (value < power_of_two(guess)) {
        --guess;
    }
    while (value >= power_of_two(guess + 1)) {
        ++guess;
    }
    return guess;
}

long floor_log10(const mpq_class& value) {
    // 0.30103 approximates log10(2). For 1000 the estimate is floor(9 * 0.30103) = 2, and the
    // second loop raises it to 3.
    long guess = static_cast<long>(std::floor(static_cast<double>(floor_log2(value)) * 0.30103));
    while (value < power_of_ten(guess)) {
        --guess;
    }
    while (value >= power_of_ten(guess + 1)) {
        ++guess;
    }
    return guess;
}

mpz_class floor_of(const mpq_class& value) {
    mpz_class result;
    // Rounds toward negative infinity, so -7/2 gives -4.
    mpz_fdiv_q(result.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
    return result;
}

mpq_class exact_value(double value) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // fraction * 2^53 is an integer below 2^53 for every finite double.
    const auto significand = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    return times_power_of_two(mpq_class(mpz_class(static_cast<long>(significand))), exponent - 53);
}

}  // namespace quorvane::calc::reference
