/*
 * Turns three field texts into a fee text by chaining scanner, conversion, arithmetic and
 * formatter, with only doubles passing from parsing to formatting.
 */
#include "calc/fee.h"

#include "calc/decimal_scanner.h"
#include "calc/decimal_to_double.h"
#include "calc/fee_arithmetic.h"
#include "calc/fee_formatter.h"

void CalculateFeeText(const char* power, const char* minutes, const char* price, char* fee) {
    const double watts = ParseDecimal(power);
    const double time_in_minutes = ParseDecimal(minutes);
    const double yen_per_kilowatt_hour = ParseDecimal(price);
    // All three texts are already parsed here, so writing fee cannot disturb their reading.
    FormatFee(quorvane::calc::compute_fee(watts, time_in_minutes, yen_per_kilowatt_hour), fee);
}

double ParseDecimal(const char* text) {
    return quorvane::calc::decimal_to_double(quorvane::calc::scan_decimal(text));
}

void FormatFee(double fee, char* buffer) {
    quorvane::calc::format_fee(fee, buffer);
}
