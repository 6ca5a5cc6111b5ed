/*
 * Turns three field texts into a fee text in two ways that share only the arithmetic in fee_of.
 * One lets snprintf round the exact binary value; the other rounds 17 significant decimal digits
 * itself in write_two_decimals, so ties can differ: 0.125 becomes 0.13 there, while glibc's
 * snprintf gives 0.12. Both expect a caller's buffer of kBufferBytes and leave an empty text when
 * the result does not fit.
 */
#include "bench/calc/fee_baselines.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quorvane::calc::bench {

namespace {

// sizeof counts the terminator too, so copying sizeof kYen bytes also ends the text.
constexpr char kYen[] = "\x89\x7e";
constexpr std::size_t kBufferBytes = 100;

double fee_of(double power, double minutes, double price) {
    const double hours = minutes / 60.0;
    const double kilowatts = power / 1000.0;
    const double energy = hours * kilowatts;
    return price * energy;
}

double from_chars_value(const char* text) {
    double value = 0.0;
    // An empty, malformed or out-of-range text leaves the value at 0.0.
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// Writes sign, integer digits, "." and two decimals of digits[0..16] * 10^(exponent - 16),
// rounded half-up at the third decimal; returns the end, or nullptr when it does not fit.
char* write_two_decimals(char* out, char* end, bool negative, const char* digits, int exponent) {
    // amount[0] is a spare zero for a carry; the digits follow without a point. Exponent 3 gives
    // count 6: four integer digits and two decimals.
    char amount[kBufferBytes + 2];
    const int top = exponent > 0 ? exponent : 0;
    const int count = top + 3;
    if (count + 1 > static_cast<int>(sizeof amount)) {
        return nullptr;
    }
    auto digit_at = [&](int place) {
        // Places outside the 17 digits read as zero, such as the units of 0.125, whose exponent is
        // -1.
        const int index = exponent - place;
        return index >= 0 && index < 17 ? digits[index] : '0';
    };
    amount[0] = '0';
    for (int i = 0; i < count; ++i) {
        amount[i + 1] = digit_at(top - i);
    }
    int first = 1;
    // For 9.996 the carry turns 0999 into 1000, so the spare digit joins the integer part: 10.00.
    if (digit_at(-3) >= '5') {
        int i = count;
        for (; i >= 1 && amount[i] == '9'; --i) {
            amount[i] = '0';
        }
        ++amount[i];
        first = i == 0 ? 0 : 1;
    }
    const int integer_digits = top + 1 + (first == 0 ? 1 : 0);
    // Seven bytes cover a sign, the point, two decimals and the three of kYen.
    if (end - out < integer_digits + 7) {
        return nullptr;
    }
    if (negative) {
        *out++ = '-';
    }
    std::memcpy(out, amount + first, static_cast<std::size_t>(integer_digits));
    out += integer_digits;
    *out++ = '.';
    std::memcpy(out, amount + count - 1, 2);
    return out + 2;
}

}  // namespace

void strtod_fee_text(const char* power, const char* minutes, const char* price, char* fee) {
    const double p = std::strtod(power, nullptr);
    const double m = std::strtod(minutes, nullptr);
    const double y = std::strtod(price, nullptr);
    const int length = std::snprintf(fee, kBufferBytes, "%.2f", fee_of(p, m, y));
    // The negative case is tested first, because the sum is unsigned. A length of 97 just fits.
    if (length < 0 || length + sizeof kYen > kBufferBytes) {
        fee[0] = '\0';
        return;
    }
    std::memcpy(fee + length, kYen, sizeof kYen);
}

void from_chars_fee_text(const char* power, const char* minutes, const char* price, char* fee) {
    const double value =
        fee_of(from_chars_value(power), from_chars_value(minutes), from_chars_value(price));
    // Infinities also become "nan", without kYen.
    if (!std::isfinite(value)) {
        std::memcpy(fee, "nan", 4);
        return;
    }
    char scientific[32];
    const auto result = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                      std::chars_format::scientific, 16);
    // "d.dddddddddddddddde+XX": the 17 digits, then the exponent.
    char digits[17];
    digits[0] = scientific[0];
    std::memcpy(digits + 1, scientific + 2, 16);
    int exponent = 0;
    // from_chars rejects a leading plus, so it is skipped; a minus is kept.
    std::from_chars(scientific + 19 + (scientific[19] == '+' ? 1 : 0), result.ptr, exponent);
    char* out = write_two_decimals(fee, fee + kBufferBytes, std::signbit(value), digits, exponent);
    if (out == nullptr) {
        fee[0] = '\0';
        return;
    }
    std::memcpy(out, kYen, sizeof kYen);
}

}  // namespace quorvane::calc::bench
