#include "calc/fee_formatter.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/seventeen_digits.h"

namespace quorvane::calc {

namespace {

constexpr char kYenSign[] = "\x89\x7e";  // In code page 932.
constexpr int kYenSignBytes = 2;
constexpr int kDecimals = 2;
// Room for the sign and the integer digits: what the point, the decimals and the yen sign leave.
constexpr int kMaxLeadingBytes = kMaxFeeTextBytes - 1 - kDecimals - kYenSignBytes;

constexpr auto kPowersOfTen = [] {
    std::uint64_t powers[20] = {};
    powers[0] = 1;
    for (int i = 1; i < 20; ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return std::to_array(powers);
}();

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

// The amount of a 17-digit decimal in hundredths, cut after the second decimal and raised by one
// when the third decimal is 5 or more, followed by `zeros` further zeros before the point when
// the decimal's 17 digits reach beyond the hundredths.
struct Hundredths {
    std::uint64_t count;
    int zeros;
};

Hundredths hundredths_of(const SeventeenDigits& decimal) {
    // The digits are worth 10^(exponent - 16) each, so a hundredth is 10^(14 - exponent) of them.
    const int cut = kSignificantDigits - 1 - kDecimals - decimal.exponent;
    if (cut <= 0) {
        // At most 10^17 * 100: fits 64 bits. Beyond that, the digits are followed by zeros.
        const int shift = -cut < kDecimals ? -cut : kDecimals;
        return {decimal.digits * kPowersOfTen[shift], -cut - shift};
    }
    if (cut >= static_cast<int>(kPowersOfTen.size())) {
        return {0, 0};  // Below 10^-4: the third decimal is 0.
    }
    const std::uint64_t unit = kPowersOfTen[cut];
    const bool raise = decimal.digits % unit >= unit / 2;  // The third decimal is 5 or more.
    return {decimal.digits / unit + (raise ? 1 : 0), 0};
}

// "00" to "99", two characters each.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the two digits of value < 100 just before end and returns their start.
char* write_pair_before(char* end, std::uint64_t value) {
    end -= 2;
    end[0] = kDigitPairs[2 * value];
    end[1] = kDigitPairs[2 * value + 1];
    return end;
}

int decimal_digits(std::uint64_t value) {
    int digits = 1;
    while (digits < static_cast<int>(kPowersOfTen.size()) && value >= kPowersOfTen[digits]) {
        ++digits;
    }
    return digits;
}

// Writes the text from its end backwards, straight into the buffer, once its length is known.
void write_amount(char* buffer, bool negative, const SeventeenDigits& decimal) {
    const Hundredths amount = hundredths_of(decimal);
    std::uint64_t integer_part = amount.count / 100;
    const int integer_digits = decimal_digits(integer_part) + amount.zeros;
    const int leading_bytes = (negative ? 1 : 0) + integer_digits;
    if (leading_bytes > kMaxLeadingBytes) {
        buffer[0] = '\0';
        return;
    }
    char* out = buffer + leading_bytes + 1 + kDecimals + kYenSignBytes;
    *out = '\0';
    out -= kYenSignBytes;
    std::memcpy(out, kYenSign, kYenSignBytes);
    out = write_pair_before(out, amount.count % 100);
    *--out = '.';
    for (int i = 0; i < amount.zeros; ++i) {
        *--out = '0';
    }
    while (integer_part >= 100) {
        out = write_pair_before(out, integer_part % 100);
        integer_part /= 100;
    }
    if (integer_part >= 10) {
        out = write_pair_before(out, integer_part);
    } else {
        *--out = static_cast<char>('0' + integer_part);
    }
    if (negative) {
        *--out = '-';
    }
    assert(out == buffer);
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
