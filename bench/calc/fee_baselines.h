#pragma once

// Conventional ways to compute a fee text, to measure the calculator against in the same run.
// Each reads three fields, computes hours, kilowatts, energy and fee in the calculator's order
// with plain doubles, and writes two decimals and the yen sign into a 100-byte buffer.
namespace quorvane::calc::bench {

// strtod three times, snprintf "%.2f", then the yen sign.
void strtod_fee_text(const char* power, const char* minutes, const char* price, char* fee);

// std::from_chars three times, std::to_chars with 17 significant digits, then a two-decimal
// rounding of those digits (half-up at the third decimal) and the yen sign.
void from_chars_fee_text(const char* power, const char* minutes, const char* price, char* fee);

}  // namespace quorvane::calc::bench
