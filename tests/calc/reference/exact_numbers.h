#pragma once

#include <gmpxx.h>

// Exact big-rational helpers of the fee reference and its tests.
namespace quorvane::calc::reference {

// 2^exponent and 10^exponent, any integer exponent.
mpq_class power_of_two(long exponent);
mpq_class power_of_ten(long exponent);

// value * 2^exponent.
mpq_class times_power_of_two(const mpq_class& value, long exponent);

// floor(log2(value)) and floor(log10(value)) for value > 0.
long floor_log2(const mpq_class& value);
long floor_log10(const mpq_class& value);

mpz_class floor_of(const mpq_class& value);

// The exact value of a finite double, sign ignored.
mpq_class exact_value(double value);

}  // namespace quorvane::calc::reference
