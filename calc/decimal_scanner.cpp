#include "calc/decimal_scanner.h"

namespace quorvane::calc {

namespace {

bool is_blank(unsigned char byte) {
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0d);
}

bool is_digit(unsigned char byte) {
    return static_cast<unsigned char>(byte - '0') <= 9;
}

bool is_exponent_letter(unsigned char byte) {
    return byte == 'e' || byte == 'E' || byte == 'd' || byte == 'D';
}

// Up to 19 decimal digits always fit 64 bits.
constexpr int kDigitsPerWord = 19;
constexpr std::uint64_t kSmallPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000};

// Takes the mantissa's digits one at a time, in the order of the text. The first 19 significant
// digits gather in one 64-bit word, the next five (up to the 24 kept) in another, so that the
// common short number needs no 128-bit arithmetic. Leading zeros leave the first word at zero and
// are not counted as kept.
class MantissaDigits {
public:
    void add_integer_digit(unsigned digit) {
        if (kept_ < kDigitsPerWord) {
            keep_leading(digit);
        } else if (kept_ < kMaxSignificantDigits) {
            keep_trailing(digit);
        } else {
            ++exponent_;  // Beyond the kept digits, one before the point multiplies by ten.
        }
    }

    void add_fraction_digit(unsigned digit) {
        // Beyond the kept digits, one after the point is ignored: the value is formed from the
        // kept digits alone, cut rather than rounded. A leading zero still moves the point.
        if (kept_ < kDigitsPerWord) {
            keep_leading(digit);
            --exponent_;
        } else if (kept_ < kMaxSignificantDigits) {
            keep_trailing(digit);
            --exponent_;
        }
    }

    Uint128 significand() const {
        if (kept_ <= kDigitsPerWord) {
            return leading_;
        }
        return static_cast<Uint128>(leading_) * kSmallPowersOfTen[kept_ - kDigitsPerWord] +
               trailing_;
    }

    std::int64_t exponent() const { return exponent_; }

private:
    void keep_leading(unsigned digit) {
        leading_ = leading_ * 10 + digit;
        kept_ += leading_ != 0 ? 1 : 0;
    }

    void keep_trailing(unsigned digit) {
        trailing_ = trailing_ * 10 + digit;
        ++kept_;
    }

    std::uint64_t leading_ = 0;
    std::uint64_t trailing_ = 0;
    int kept_ = 0;
    std::int64_t exponent_ = 0;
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

// The exponent part at text, or 0 when there is none: a letter not followed by digits (after an
// optional sign) is not taken.
int exponent_part(const unsigned char* text) {
    if (!is_exponent_letter(*text)) {
        return 0;
    }
    ++text;
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-') {
        ++text;
    }
    if (!is_digit(*text)) {
        return 0;
    }
    const int magnitude = read_exponent(text);
    return negative ? -magnitude : magnitude;
}

}  // namespace

DecimalNumber scan_decimal(const char* text) {
    auto p = reinterpret_cast<const unsigned char*>(text);
    while (is_blank(*p)) {
        ++p;
    }
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    MantissaDigits digits;
    const unsigned char* start = p;
    for (; is_digit(*p); ++p) {
        digits.add_integer_digit(*p - '0');
    }
    bool has_digits = p != start;
    if (*p == '.') {
        start = ++p;
        for (; is_digit(*p); ++p) {
            digits.add_fraction_digit(*p - '0');
        }
        has_digits = has_digits || p != start;
    }
    if (!has_digits) {
        return DecimalNumber{};
    }
    return {true, negative, digits.significand(), digits.exponent() + exponent_part(p)};
}

}  // namespace quorvane::calc
