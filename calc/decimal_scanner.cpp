#include "calc/decimal_scanner.h"

namespace quorvane::calc {

namespace {

bool is_blank(unsigned char byte) {
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0d);
}

bool is_digit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

bool is_exponent_letter(unsigned char byte) {
    return byte == 'e' || byte == 'E' || byte == 'd' || byte == 'D';
}

// Takes the mantissa's digits one at a time, in the order of the text.
class MantissaDigits {
public:
    explicit MantissaDigits(DecimalNumber& number) : number_(number) {}

    // Adds a digit before the point (fraction false) or after it (fraction true).
    void add(int digit, bool fraction) {
        number_.has_digits = true;
        if (kept_ == 0 && digit == 0) {
            // A leading zero: no significant digit, yet it still moves the point.
            number_.exponent -= fraction ? 1 : 0;
        } else if (kept_ < kMaxSignificantDigits) {
            number_.significand = number_.significand * 10 + static_cast<unsigned>(digit);
            ++kept_;
            number_.exponent -= fraction ? 1 : 0;
        } else {
            // Beyond the kept digits: one before the point multiplies by ten, one after it is
            // ignored (the value is formed from the kept digits alone, cut rather than rounded).
            number_.exponent += fraction ? 0 : 1;
        }
    }

private:
    DecimalNumber& number_;
    int kept_ = 0;
};

// Reads the exponent digits that start at text. Values above the limit count as the limit plus
// one; the remaining digits are still consumed.
int read_exponent(const unsigned char* text) {
    int magnitude = 0;
    for (; is_digit(*text); ++text) {
        if (magnitude <= kExponentLimit) {
            magnitude = magnitude * 10 + (*text - '0');
        }
        if (magnitude > kExponentLimit) {
            magnitude = kExponentLimit + 1;
        }
    }
    return magnitude;
}

}  // namespace

DecimalNumber scan_decimal(const char* text) {
    auto p = reinterpret_cast<const unsigned char*>(text);
    DecimalNumber number;
    while (is_blank(*p)) {
        ++p;
    }
    if (*p == '+' || *p == '-') {
        number.negative = *p == '-';
        ++p;
    }
    MantissaDigits digits(number);
    for (; is_digit(*p); ++p) {
        digits.add(*p - '0', false);
    }
    if (*p == '.') {
        for (++p; is_digit(*p); ++p) {
            digits.add(*p - '0', true);
        }
    }
    if (!number.has_digits) {
        return DecimalNumber{};
    }
    if (is_exponent_letter(*p)) {
        const unsigned char* q = p + 1;
        const bool negative_exponent = *q == '-';
        if (*q == '+' || *q == '-') {
            ++q;
        }
        if (is_digit(*q)) {
            const int exponent = read_exponent(q);
            number.exponent += negative_exponent ? -exponent : exponent;
        }
    }
    return number;
}

}  // namespace quorvane::calc
