#pragma once

#include "calc/decimal_scanner.h"

namespace quorvane::calc {

// The double nearest the decimal number; a value exactly halfway between two doubles gives the
// one nearer zero. A value whose rounding exceeds the largest double gives an infinity, one below
// the smallest normal double a subnormal or a zero, each with the number's sign; so does a zero
// significand ("-0" is negative zero). A number without digits gives positive zero.
// Exact for every input: the table's 128-bit products settle almost every case and exact big
// integers the rest. No heap, no exceptions.
double decimal_to_double(const DecimalNumber& number);

}  // namespace quorvane::calc
