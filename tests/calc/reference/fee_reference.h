#pragma once

#include <string>
#include <string_view>
#include <vector>

// A slow, exact reference of the fee computation for tests and fuzzing, written from the rules
// alone with big rationals (GMP), sharing no code with calc/. Where the rules allow two answers,
// each function gives every acceptable one.
namespace quorvane::calc::reference {

// Every double that reading the text may give (one, or two or three where the rules leave the
// reading open). text ends at its first NUL, if any.
std::vector<double> acceptable_readings(std::string_view text);

// The fee for three field values, exactly by the rules of the fee arithmetic (one answer).
double exact_fee(double power, double minutes, double price);

// Every acceptable fee text (with the yen sign, without NUL) for a fee.
std::vector<std::string> acceptable_fee_texts(double fee);

// Every acceptable fee text for three field texts.
std::vector<std::string> acceptable_calculation_texts(std::string_view power,
                                                      std::string_view minutes,
                                                      std::string_view price);

// Whether text has the shape of a fee text, or is one of the two special texts (the marker of an
// infinite or undefined fee, or the empty text of a fee too long to write).
bool has_fee_text_shape(std::string_view text);

// Both doubles are the same value: equal bit patterns, or both not-a-number with the same sign.
bool same_double(double a, double b);

}  // namespace quorvane::calc::reference
