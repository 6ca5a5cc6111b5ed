#include "calc/fee_formatter.h"

#include <cmath>
#include <cstring>

#include "calc/seventeen_digits.h"

namespace quorvane::calc {

namespace {

constexpr char kYenSign[] = "\x89\x7e";  // In code page 932.
constexpr int kYenSignBytes = 2;
constexpr int kDecimals = 2;
// Room for the sign and the integer digits: what the point, the decimals and the yen sign leave.
constexpr int kMaxLeadingBytes = kMaxFeeTextBytes - 1 - kDecimals - kYenSignBytes;

// Appends bytes at out and returns the end.
char* append(char* out, const char* bytes, std::size_t count) {
    std::memcpy(out, bytes, count);
    return out + count;
}

void finish(char* out) {
    out = append(out, kYenSign, kYenSignBytes);
    *out = '\0';
}

// "1#INF" or "1#IND" with the point after its first character.
void write_marker(char* buffer, bool negative, const char* marker) {
    char* out = buffer;
    if (negative) {
        *out++ = '-';
    }
    *out++ = marker[0];
    *out++ = '.';
    out = append(out, marker + 1, std::strlen(marker + 1));
    finish(out);
}

// The digits of a 17-digit decimal, place by place; places outside its 17 digits read "0".
class DigitPlaces {
public:
    explicit DigitPlaces(const SeventeenDigits& decimal) : exponent_(decimal.exponent) {
        std::uint64_t rest = decimal.digits;
        for (int i = kSignificantDigits - 1; i >= 0; --i) {
            text_[i] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
    }

    // The digit at the place worth 10^place.
    char at(int place) const {
        const int index = exponent_ - place;
        return index >= 0 && index < kSignificantDigits ? text_[index] : '0';
    }

private:
    char text_[kSignificantDigits];
    int exponent_;
};

// Raises the decimal digits first..last by one unit of the last; returns false when the carry runs
// out past the first (all were 9 and are now 0).
bool increment(char* first, char* last) {
    for (char* p = last; p >= first; --p) {
        if (*p != '9') {
            ++*p;
            return true;
        }
        *p = '0';
    }
    return false;
}

void write_amount(char* buffer, bool negative, const SeventeenDigits& decimal) {
    const int sign_bytes = negative ? 1 : 0;
    const int top_place = decimal.exponent > 0 ? decimal.exponent : 0;
    int integer_digits = top_place + 1;
    if (sign_bytes + integer_digits > kMaxLeadingBytes) {
        buffer[0] = '\0';
        return;
    }
    // amount[0] is kept free for a carry out of the leading digit.
    char amount[1 + kMaxLeadingBytes + kDecimals];
    char* digits = amount + 1;
    const DigitPlaces places(decimal);
    const int count = integer_digits + kDecimals;
    for (int i = 0; i < count; ++i) {
        digits[i] = places.at(top_place - i);
    }
    if (places.at(-kDecimals - 1) >= '5' && !increment(digits, digits + count - 1)) {
        *--digits = '1';
        ++integer_digits;
        if (sign_bytes + integer_digits > kMaxLeadingBytes) {
            buffer[0] = '\0';
            return;
        }
    }
    char* out = buffer;
    if (negative) {
        *out++ = '-';
    }
    out = append(out, digits, static_cast<std::size_t>(integer_digits));
    *out++ = '.';
    out = append(out, digits + integer_digits, kDecimals);
    finish(out);
}

}  // namespace

void format_fee(double fee, char* buffer) {
    const bool negative = std::signbit(fee);
    if (std::isnan(fee)) {
        write_marker(buffer, negative, "1#IND");
    } else if (std::isinf(fee)) {
        write_marker(buffer, negative, "1#INF");
    } else {
        write_amount(buffer, negative, to_seventeen_digits(std::fabs(fee)));
    }
}

}  // namespace quorvane::calc
