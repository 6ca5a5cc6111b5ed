/*
 * Generates random field texts and doubles, weighted toward the places where reading, calculating
 * or formatting a number is most likely to go wrong. field_text picks one of the text generators,
 * while fee_value and field_value produce doubles directly. All draws come from the one engine
 * random_, so an added, removed or reordered draw changes everything generated after it. The file
 * also holds escaped, which makes texts readable in test messages.
 */
#include "tests/calc/reference/fee_inputs.h"

#include <gmpxx.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

namespace quorvane::calc::reference {

namespace {

constexpr std::size_t kMaxFieldBytes = 98;

// A plain cut at the end, which may split an exponent or a two-byte character. midpoint_text does
// its own shortening first, because it must keep the exponent.
std::string fit(std::string text) {
    if (text.size() > kMaxFieldBytes) {
        text.resize(kMaxFieldBytes);
    }
    return text;
}

// An exact decimal: digits (no leading zeros) times 10^exponent.
struct ExactDecimal {
    std::string digits;
    long exponent;
};

// The exact decimal of odd * 2^power.
ExactDecimal exact_decimal(const mpz_class& odd, long power) {
    if (power >= 0) {
        return {mpz_class(odd << static_cast<mp_bitcnt_t>(power)).get_str(), 0};
    }
    mpz_class five_power;
    // Since 2^-n = 5^n * 10^-n, a negative power of two becomes a multiplication by 5^n. For odd =
    // 3 and power = -2 this gives the digits 75 and the exponent -2, which is 0.75.
    mpz_ui_pow_ui(five_power.get_mpz_t(), 5, static_cast<unsigned long>(-power));
    return {mpz_class(odd * five_power).get_str(), power};
}

// digits * 10^exponent in scientific notation with the given exponent letter.
std::string scientific(const std::string& digits, long exponent, char letter) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    // The point moves behind the first digit, so the exponent grows by the number of digits after
    // it: 75 with exponent -2 becomes 7.5e-1.
    const long leading_exponent = exponent + static_cast<long>(digits.size()) - 1;
    return text + letter + std::to_string(leading_exponent);
}

// Texts at the edges of the range and the rules: around the halfway point above the largest
// double, around the smallest normal and subnormal doubles, at ties near 2^53, and at exponents
// around 5200.
constexpr std::string_view kBoundaries[] = {
    "1.7976931348623157e308",
    "1.7976931348623158e308",
    "1.7976931348623159e308",
    "1.797693134862315807937289714053e308",
    "1.79769313486231580793728971405301e308",
    "1.797693134862315807937289e308",
    "1.797693134862315807937288e308",
    "179769313486231580793728971405303e276",
    "2.2250738585072014e-308",
    "2.2250738585072011e-308",
    "2.2250738585072012e-308",
    "2.225073858507201136057409796709131975934819546351645648e-308",
    "2.225073858507201136057409e-308",
    "4.9406564584124654e-324",
    "2.4703282292062327e-324",
    "2.4703282292062328e-324",
    "2.470328229206232720882538e-324",
    "2.470328229206232720882539e-324",
    "7.41098468761869816264853189302332058547589703921487146638e-324",
    "1e22",
    "1e23",
    "8.98846567431158e307",
    "9007199254740992",
    "9007199254740993",
    "9007199254740994",
    "9007199254740995",
    "4503599627370496.5",
    "4503599627370497.5",
    "1e308",
    "1e309",
    "1e-323",
    "1e-324",
    "1e-325",
    "1e5200",
    "1e5201",
    "1e-5200",
    "0.0001e5203",
    "1000e-5203",
    "123456789012345678901234.5e-5200",
    "0.000000000000000000000000000000000000000000000000001e-5200",
    "99999999999999999999999999999999999999",
    "0.99999999999999999999999999999999999999",
    "5e-324",
    "1e-400",
};

// Appended to a number by decimal_text. Some entries can continue the number instead of ending it:
// after "12", a "." still belongs to it.
constexpr std::string_view kJunk[] = {
    "x", ".", "..5", "e", "e+", "+3", " 5", "\x89\x7e", ",500", "d", "\x81\x40", "-",
};

// Each entry has two bytes, so garbage_text can run one byte past its chosen length, and the final
// cut can leave half a character.
constexpr std::string_view kCodePage932[] = {
    "\x82\x4f", "\x82\x50", "\x82\x51", "\x82\x58", "\x81\x40", "\x89\x7e", "\x81\x44",
    "\x81\x7c", "\x81\x7b", "\x83\x41", "\x88\x9f", "\x8e\x9e", "\xe0\x40", "\xfc\xfc",
};

}  // namespace

// Both ends are included, so an index into a literal must stop at its last character.
int FeeInputGenerator::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

// count must be at least 1, because 0 would wrap around in count - 1.
std::size_t FeeInputGenerator::index(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

bool FeeInputGenerator::chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

// One mode holds for the whole run: all nines, one nonzero digit followed by zeros, mostly zeros,
// or, in half of the draws, plain random digits. Long runs of nines and zeros are where carries
// and ties show up. A count of 0 gives an empty text but still draws a mode.
std::string FeeInputGenerator::digits(int count) {
    std::string text;
    const int mode = uniform(0, 5);
    for (int i = 0; i < count; ++i) {
        switch (mode) {
            case 0:
                text += '9';
                break;
            case 1:
                text += i == 0 ? static_cast<char>('1' + uniform(0, 8)) : '0';
                break;
            case 2:
                text += chance(0.8) ? '0' : static_cast<char>('0' + uniform(0, 9));
                break;
            default:
                text += static_cast<char>('0' + uniform(0, 9));
        }
    }
    return text;
}

std::string FeeInputGenerator::exponent_part() {
    std::string text(1, "eEdD"[uniform(0, 3)]);
    const int sign = uniform(0, 2);
    // A draw of 0 writes no sign.
    if (sign > 0) {
        text += sign == 1 ? '+' : '-';
    }
    if (chance(0.05)) {
        return text;  // A letter without digits: not an exponent.
    }
    if (chance(0.1)) {
        text += std::string(static_cast<std::size_t>(uniform(1, 5)), '0');
    }
    long value = 0;
    switch (uniform(0, 4)) {
        case 0:
            value = uniform(0, 30);
            break;
        case 1:
            // Brackets the decimal exponents where doubles overflow, near 308, and underflow, near
            // -324.
            value = uniform(280, 400);
            break;
        case 2:
            // Brackets 5200, the largest exponent that is read as written.
            value = uniform(5150, 5250);
            break;
        case 3:
            // From 20 digits on, the exponent can exceed a 64-bit integer.
            return text + digits(uniform(5, 30));
        default:
            value = uniform(0, 400);
    }
    return text + std::to_string(value);
}

std::string FeeInputGenerator::decimal_text() {
    std::string text;
    if (chance(0.1)) {
        for (int i = uniform(1, 3); i > 0; --i) {
            text += " \t\n\v\f\r"[uniform(0, 5)];
        }
    }
    if (chance(0.5)) {
        text += "+-"[uniform(0, 1)];
    }
    if (chance(0.2)) {
        text += std::string(static_cast<std::size_t>(uniform(1, 6)), '0');
    }
    // Both digit counts may be 0, so a text without any mantissa digit also occurs.
    text += digits(uniform(0, 30));
    if (chance(0.5)) {
        text += '.';
        text += digits(uniform(0, 30));
    }
    if (chance(0.5)) {
        text += exponent_part();
    }
    if (chance(0.3)) {
        text += kJunk[index(std::size(kJunk))];
    }
    // Blanks, sign, zeros, digits and exponent can add up to 108 bytes before any junk, so the cut
    // is needed.
    return fit(text);
}

std::string FeeInputGenerator::midpoint_text() {
    // Grid steps where exact midpoints have at most 24 digits, or anywhere in the double's range.
    const long step = chance(0.5) ? uniform(-10, 27) - 52 : uniform(-1074, 971);
    std::uint64_t k = random_() >> 11;
    // Above the lowest step the top bit is forced, which makes k a full 53-bit significand. At
    // -1074 it is left as drawn, so subnormal numbers occur too.
    if (step > -1074) {
        k |= std::uint64_t{1} << 52;
    }
    // The point halfway between k * 2^step and (k + 1) * 2^step is (2k + 1) * 2^(step - 1). With k
    // = 2^52 and step = -52 that is 1 + 2^-53, midway between 1 and the next double.
    ExactDecimal decimal =
        exact_decimal(mpz_class(2 * static_cast<unsigned long>(k) + 1), step - 1);
    switch (uniform(0, 3)) {
        case 0: {  // One unit of the last digit away.
            mpz_class value(decimal.digits, 10);
            value += chance(0.5) ? 1 : -1;
            decimal.digits = value.get_str();
            break;
        }
        case 1:  // Cut to 17..40 digits.
            if (decimal.digits.size() > 17) {
                const auto keep = static_cast<std::size_t>(uniform(17, 40));
                if (keep < decimal.digits.size()) {
                    // Each dropped digit raises the exponent by one, which keeps the magnitude:
                    // 12345 with exponent -4 cut to three digits is 123 with exponent -2.
                    decimal.exponent += static_cast<long>(decimal.digits.size() - keep);
                    decimal.digits.resize(keep);
                }
            }
            break;
        case 2: {  // More digits after the exact ones.
            // Both forms put the value slightly above the midpoint, and the exponent drops by the
            // number of added digits to keep the earlier ones in place.
            const std::string more = chance(0.5) ? std::string(uniform(1, 10), '0') + "1"
                                                 : std::string(uniform(1, 10), '9');
            decimal.digits += more;
            decimal.exponent -= static_cast<long>(more.size());
            break;
        }
        default:
            break;
    }
    std::string text = (chance(0.3) ? "-" : "") +
                       scientific(decimal.digits, decimal.exponent, "eEdD"[uniform(0, 3)]);
    if (text.size() > kMaxFieldBytes) {
        // Too long for a field: keep the leading digits and the exponent.
        const std::size_t exponent_at = text.find_last_of("eEdD");
        const std::string exponent = text.substr(exponent_at);
        // The point stands behind the first digit, so the cut removes only decimals and the
        // exponent stays right.
        text = text.substr(0, kMaxFieldBytes - exponent.size()) + exponent;
    }
    return text;
}

std::string FeeInputGenerator::boundary_text() {
    std::string text(kBoundaries[index(std::size(kBoundaries))]);
    if (chance(0.3)) {
        text.insert(0, "-");
    }
    return fit(text);
}

std::string FeeInputGenerator::garbage_text() {
    std::string text;
    const int length = uniform(0, static_cast<int>(kMaxFieldBytes));
    const bool bytes = chance(0.5);
    while (static_cast<int>(text.size()) < length) {
        if (bytes) {
            // Starts at 1 because a NUL would end the text early once it is passed as a C string.
            text += static_cast<char>(uniform(1, 255));
        } else if (chance(0.3)) {
            text += kCodePage932[index(std::size(kCodePage932))];
        } else {
            text += "0123456789.eEdD+- \t"[uniform(0, 18)];
        }
    }
    return fit(text);
}

double FeeInputGenerator::random_finite_double() {
    for (;;) {
        // Random bits make every binary exponent equally likely, so tiny and huge values are as
        // common as ordinary ones. About one draw in 2048 is an infinity or a NaN and is repeated.
        const double value = std::bit_cast<double>(random_());
        if (std::isfinite(value)) {
            return value;
        }
    }
}

std::string FeeInputGenerator::double_text() {
    const double value =
        chance(0.5)
            ? random_finite_double()
            : std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random_), uniform(-60, 60));
    char buffer[128];
    std::to_chars_result end{};
    switch (uniform(0, 2)) {
        case 0:
            end = std::to_chars(buffer, buffer + sizeof buffer, value);
            break;
        case 1:
            // 16 decimals make 17 significant digits, enough to identify the double.
            end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::scientific, 16);
            break;
        default:
            end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                uniform(0, 6));
    }
    // A large value in fixed notation may not fit in the 128 bytes. to_chars then reports an error
    // and the text is empty.
    std::string text(buffer, end.ec == std::errc{} ? end.ptr : buffer);
    const std::size_t letter = text.find('e');
    if (letter != std::string::npos && chance(0.3)) {
        text[letter] = "EdD"[uniform(0, 2)];
    }
    return fit(text);
}

std::string FeeInputGenerator::typical_text() {
    std::string text = std::to_string(uniform(0, 3000));
    if (chance(0.4)) {
        text += "." + std::to_string(uniform(0, 99));
    }
    return text;
}

// Of 20 equally likely draws, 6 go to decimals, 3 to midpoints, 2 to boundaries, 2 to garbage, 4
// to printed doubles and 3 to typical entries.
std::string FeeInputGenerator::field_text() {
    const int kind = uniform(0, 19);
    if (kind < 6) {
        return decimal_text();
    }
    if (kind < 9) {
        return midpoint_text();
    }
    if (kind < 11) {
        return boundary_text();
    }
    if (kind < 13) {
        return garbage_text();
    }
    if (kind < 17) {
        return double_text();
    }
    return typical_text();
}

double FeeInputGenerator::fee_value() {
    const double sign = chance(0.3) ? -1.0 : 1.0;
    switch (uniform(0, 9)) {
        case 0:
        case 1:
            return random_finite_double();
        case 2:
        case 3:
        case 4: {  // Near the half-cent boundary: (c + 0.5) / 100 and a few of its neighbours.
            const double cents = std::floor(std::ldexp(1.0, uniform(0, 40)) *
                                            std::uniform_real_distribution<double>(0, 1)(random_));
            // With cents = 12 this is 0.125. The loop then walks up to three doubles up or down,
            // so values land on both sides of the rounding boundary.
            double value = (cents + 0.5) / 100.0;
            for (int steps = uniform(-3, 3); steps != 0; steps += steps > 0 ? -1 : 1) {
                value = std::nextafter(value, steps > 0 ? 1e300 : 0.0);
            }
            return sign * value;
        }
        case 5: {  // Ties of 17 digits: an integer from 10^14 up to 2^53 and a short fraction.
            const double whole =
                std::floor(std::uniform_real_distribution<double>(1e14, 9e15)(random_));
            // Yields sixteenths up to halves, such as 0.25, which makes 1000000000000000.25 a tie
            // at the 17th digit.
            const double fraction = std::ldexp(static_cast<double>(uniform(0, 15)), -uniform(1, 4));
            return sign * (whole + fraction);
        }
        case 6: {  // Near the 99-byte limit.
            const double power = std::pow(10.0, uniform(91, 95));
            return sign * power * std::uniform_real_distribution<double>(0.95, 10.5)(random_);
        }
        case 7:
            // A uniform exponent gives each decade the same share, including the subnormal range
            // below about 1e-308.
            return sign *
                   std::pow(10.0, std::uniform_real_distribution<double>(-320, 308)(random_));
        case 8: {
            const double specials[] = {0.0,
                                       std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::denorm_min(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::max(),
                                       0.005,
                                       0.995,
                                       1e93,
                                       1e94};
            return sign * specials[uniform(0, 9)];
        }
        default:
            return sign * std::uniform_real_distribution<double>(0, 1000)(random_);
    }
}

double FeeInputGenerator::field_value() {
    const double sign = chance(0.3) ? -1.0 : 1.0;
    switch (uniform(0, 6)) {
        case 6: {
            // Where an intermediate lands at the smallest normal double: minutes near 60 times it,
            // power near 1000 times it, or a pair of powers of two whose product is near it.
            const double smallest = std::numeric_limits<double>::min();
            // The smallest normal double is 2^-1022, so the last two scales multiply to 60000
            // times it, although each one alone is far from the limit.
            const double scales[] = {60.0 * smallest, 1000.0 * smallest, std::ldexp(60.0, -511),
                                     std::ldexp(1000.0, -511)};
            double value = scales[uniform(0, 3)];
            for (int steps = uniform(-4, 4); steps != 0; steps += steps > 0 ? -1 : 1) {
                value = std::nextafter(value, steps > 0 ? 1.0 : 0.0);
            }
            return sign * value;
        }
        case 0:
            return random_finite_double();
        case 1: {
            const double specials[] = {0.0,
                                       std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::denorm_min(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::max(),
                                       60.0,
                                       1000.0};
            return sign * specials[uniform(0, 6)];
        }
        case 2:  // Far out, where intermediates leave the double's range.
            // The factor stays below 2, so even the exponent 1023 gives a finite double.
            return sign * std::ldexp(std::uniform_real_distribution<double>(1, 2)(random_),
                                     chance(0.5) ? uniform(900, 1023) : uniform(-1074, -900));
        default:
            // Draws the binary exponent evenly over the range of a double, so two fields often
            // differ by hundreds of powers of two.
            return sign * std::ldexp(std::uniform_real_distribution<double>(1, 2)(random_),
                                     uniform(-1074, 1023));
    }
}

std::string escaped(const std::string& text) {
    std::string result = "\"";
    // The bytes must be unsigned: a negative char would be widened with its sign and print as
    // ffffff89 instead of 89. Quotes and backslashes are escaped as well, so two different texts
    // cannot look the same. The yen bytes print as \x89~, because 0x7e is printable.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            result += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            result += hex;
        }
    }
    return result + "\"";
}

}  // namespace quorvane::calc::reference
