#include "tests/calc/reference/fee_reference.h"

#include "tests/calc/reference/exact_numbers.h"

#include <gmpxx.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quorvane::calc::reference {

namespace {

const std::string kYen = "\x89\x7e";
constexpr int kMaxTextBytes = 99;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------------------
// Doubles on exact grids.

mpz_class power(long base, unsigned long exponent) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), static_cast<unsigned long>(base), exponent);
    return result;
}

// k * 2^e as a double; k < 2^53, and any power beyond the double's range gives infinity.
double make_double(const mpz_class& k, long e) {
    if (k == 0) {
        return 0.0;
    }
    if (e + static_cast<long>(mpz_sizeinbase(k.get_mpz_t(), 2)) > 1024) {
        return kInfinity;
    }
    return std::ldexp(k.get_d(), static_cast<int>(e));
}

// The grid of doubles (positive, without limit at the top) around value > 0: the step 2^e of the
// grid at value, and the number k of steps with k * 2^e <= value < (k + 1) * 2^e.
struct GridPoint {
    mpz_class k;
    long e;
};

GridPoint double_grid_below(const mpq_class& value) {
    const long e = std::max(floor_log2(value) - 52, -1074L);
    return {floor_of(value / power_of_two(e)), e};
}

// Like double_grid_below, for 53-bit significands without any limit on the exponent.
GridPoint wide_grid_below(const mpq_class& value) {
    const long e = floor_log2(value) - 52;
    return {floor_of(value / power_of_two(e)), e};
}

enum class TieRule { ToEven, TowardZero };

// Rounds value to the grid point k or k + 1 nearest it.
mpz_class round_on_grid(const mpq_class& value, const GridPoint& below, TieRule tie) {
    const mpq_class offset = value / power_of_two(below.e) - below.k;
    if (offset < mpq_class(1, 2)) {
        return below.k;
    }
    if (offset > mpq_class(1, 2)) {
        return below.k + 1;
    }
    if (tie == TieRule::TowardZero || below.k % 2 == 0) {
        return below.k;
    }
    return below.k + 1;
}

double signed_double(double magnitude, bool negative) {
    return negative ? -magnitude : magnitude;
}

double negative_nan() {
    return -std::numeric_limits<double>::quiet_NaN();
}

void add_unique(std::vector<double>& values, double value) {
    for (double known : values) {
        if (same_double(known, value)) {
            return;
        }
    }
    values.push_back(value);
}

// ---------------------------------------------------------------------------------------------
// Reading.

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

struct Scanned {
    bool has_digits = false;
    bool negative = false;
    std::string integer_digits;
    std::string fraction_digits;
    long exponent = 0;  // Already limited to 5201 in magnitude.
};

Scanned scan(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    Scanned result;
    std::size_t i = 0;
    auto at = [&](std::size_t index) { return index < text.size() ? text[index] : '\0'; };
    while (std::string_view(" \t\n\v\f\r").find(at(i)) != std::string_view::npos && at(i) != '\0') {
        ++i;
    }
    if (at(i) == '+' || at(i) == '-') {
        result.negative = at(i) == '-';
        ++i;
    }
    while (is_digit(at(i))) {
        result.integer_digits += at(i++);
    }
    if (at(i) == '.') {
        ++i;
        while (is_digit(at(i))) {
            result.fraction_digits += at(i++);
        }
    }
    result.has_digits = !result.integer_digits.empty() || !result.fraction_digits.empty();
    if (!result.has_digits) {
        return Scanned{};
    }
    const char letter = at(i);
    if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D') {
        std::size_t j = i + 1;
        bool negative_exponent = false;
        if (at(j) == '+' || at(j) == '-') {
            negative_exponent = at(j) == '-';
            ++j;
        }
        if (is_digit(at(j))) {
            std::string digits;
            while (is_digit(at(j))) {
                digits += at(j++);
            }
            const mpz_class value(digits, 10);
            const long limited = value > 5200 ? 5201 : value.get_si();
            result.exponent = negative_exponent ? -limited : limited;
        }
    }
    return result;
}

// The positive decimal significand * 10^exponent read from the first 24 significant digits.
struct Decimal {
    mpz_class significand;  // 0 for a zero
    long exponent;
    bool dropped_nonzero;  // Significant digits beyond the 24th, not all zero.
};

Decimal significant_part(const Scanned& scanned) {
    const std::string digits = scanned.integer_digits + scanned.fraction_digits;
    const auto point = static_cast<long>(scanned.integer_digits.size());
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return {0, 0, false};
    }
    const std::string significant = digits.substr(first);
    const std::string kept = significant.substr(0, 24);
    const std::string dropped = significant.substr(kept.size());
    // The last kept digit has the place 10^(point - 1 - index).
    const long last_index = static_cast<long>(first + kept.size()) - 1;
    return {mpz_class(kept, 10), point - 1 - last_index + scanned.exponent,
            dropped.find_first_not_of('0') != std::string::npos};
}

// The double nearest value > 0 with ties toward zero, and the doubles on either side of it.
struct Neighbours {
    double nearest;
    double below;
    double above;
    bool near_midpoint;  // Within 3 parts in 10^24 of the midpoint between below and above.
};

Neighbours neighbours(const mpq_class& value) {
    const GridPoint below = double_grid_below(value);
    const mpq_class midpoint = (mpq_class(below.k) + mpq_class(1, 2)) * power_of_two(below.e);
    mpq_class distance = value - midpoint;
    if (distance < 0) {
        distance = -distance;
    }
    return {make_double(round_on_grid(value, below, TieRule::TowardZero), below.e),
            make_double(below.k, below.e), make_double(below.k + 1, below.e),
            distance * power(10, 24) <= 3 * midpoint};
}

std::vector<double> readings_of(const mpq_class& value, bool negative) {
    const Neighbours n = neighbours(value);
    std::vector<double> result{signed_double(n.nearest, negative)};
    // Values within a few parts in 10^24 of a midpoint, and subnormals from half the smallest
    // subnormal up, may go either way. Below that half, the reading is zero.
    const bool subnormal = value < power_of_two(-1022) && value >= power_of_two(-1075);
    if (n.near_midpoint || subnormal) {
        add_unique(result, signed_double(n.below, negative));
        add_unique(result, signed_double(n.above, negative));
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Fee arithmetic.

enum class Kind { Zero, Finite, Infinite, Undefined };

struct Value {
    Kind kind;
    bool negative;
    mpq_class magnitude;  // For Finite only.
};

Value value_of(double x) {
    if (std::isnan(x)) {
        return {Kind::Undefined, false, 0};
    }
    if (std::isinf(x)) {
        return {Kind::Infinite, std::signbit(x), 0};
    }
    if (x == 0) {
        return {Kind::Zero, std::signbit(x), 0};
    }
    return {Kind::Finite, std::signbit(x), exact_value(x)};
}

mpq_class round_to_53_bits(const mpq_class& value) {
    const GridPoint below = wide_grid_below(value);
    return mpq_class(round_on_grid(value, below, TieRule::ToEven)) * power_of_two(below.e);
}

Value divided(const Value& a, double divisor) {
    if (a.kind != Kind::Finite) {
        return a;
    }
    return {Kind::Finite, a.negative, round_to_53_bits(a.magnitude / exact_value(divisor))};
}

Kind product_kind(Kind a, Kind b) {
    if (a == Kind::Undefined || b == Kind::Undefined) {
        return Kind::Undefined;
    }
    if ((a == Kind::Zero && b == Kind::Infinite) || (a == Kind::Infinite && b == Kind::Zero)) {
        return Kind::Undefined;
    }
    if (a == Kind::Infinite || b == Kind::Infinite) {
        return Kind::Infinite;
    }
    if (a == Kind::Zero || b == Kind::Zero) {
        return Kind::Zero;
    }
    return Kind::Finite;
}

Value multiplied(const Value& a, const Value& b) {
    const Kind kind = product_kind(a.kind, b.kind);
    const mpq_class exact = kind == Kind::Finite ? a.magnitude * b.magnitude : mpq_class(0);
    return {kind, a.negative != b.negative, kind == Kind::Finite ? round_to_53_bits(exact) : 0};
}

double fee_as_double(const Value& a, const Value& b) {
    const bool negative = a.negative != b.negative;
    switch (product_kind(a.kind, b.kind)) {
        case Kind::Undefined:
            return negative_nan();
        case Kind::Infinite:
            return signed_double(kInfinity, negative);
        case Kind::Zero:
            return signed_double(0.0, negative);
        case Kind::Finite:
            break;
    }
    // Rounded once from the exact product into the double's range, as double multiplication does.
    const mpq_class exact = a.magnitude * b.magnitude;
    const GridPoint below = double_grid_below(exact);
    return signed_double(make_double(round_on_grid(exact, below, TieRule::ToEven), below.e),
                         negative);
}

// ---------------------------------------------------------------------------------------------
// Writing.

// A 17-digit decimal: digits (17 characters) with the leading one at the place 10^exponent.
struct Digits17 {
    std::string digits;
    long exponent;
};

std::vector<Digits17> seventeen_digit_decimals(const mpq_class& magnitude) {
    if (magnitude == 0) {
        return {{std::string(17, '0'), 0}};
    }
    const long exponent = floor_log10(magnitude);
    const mpq_class scaled = magnitude * power_of_ten(16 - exponent);  // In [10^16, 10^17).
    const mpz_class below = floor_of(scaled);
    const mpq_class offset = scaled - below;
    mpq_class distance = offset - mpq_class(1, 2);
    if (distance < 0) {
        distance = -distance;
    }
    std::vector<mpz_class> candidates;
    // Exact ties, and values within a few parts in 10^24 of one, may go either way.
    if (distance * power(10, 24) <= 3 * scaled) {
        candidates = {below, below + 1};
    } else {
        candidates = {offset < mpq_class(1, 2) ? below : below + 1};
    }
    std::vector<Digits17> result;
    for (const mpz_class& candidate : candidates) {
        std::string text = candidate.get_str();
        long place = exponent;
        if (text.size() > 17) {  // 10^17: one more place.
            text.pop_back();
            ++place;
        }
        result.push_back({text, place});
    }
    return result;
}

std::string fixed_text(bool negative, const Digits17& decimal) {
    // The decimal's digits before and after the point, zeros beyond the 17 digits.
    std::string integer_part;
    std::string fraction_part;
    if (decimal.exponent >= 0) {
        const auto integer_digits = static_cast<std::size_t>(decimal.exponent + 1);
        integer_part = decimal.digits.substr(0, std::min<std::size_t>(integer_digits, 17));
        integer_part.resize(integer_digits, '0');
        fraction_part = integer_digits < 17 ? decimal.digits.substr(integer_digits) : "";
    } else {
        integer_part = "0";
        fraction_part =
            std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
    }
    fraction_part.resize(std::max<std::size_t>(fraction_part.size(), 3), '0');
    // Cut after the second decimal; raise by one hundredth when the third decimal is 5 or more.
    mpz_class hundredths(integer_part + fraction_part.substr(0, 2), 10);
    if (fraction_part[2] >= '5') {
        hundredths += 1;
    }
    std::string amount = hundredths.get_str();
    if (amount.size() < 3) {
        amount.insert(0, 3 - amount.size(), '0');
    }
    std::string text = (negative ? "-" : "") + amount.substr(0, amount.size() - 2) + "." +
                       amount.substr(amount.size() - 2) + kYen;
    return text.size() <= kMaxTextBytes ? text : "";
}

}  // namespace

bool same_double(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    }
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::vector<double> acceptable_readings(std::string_view text) {
    const Scanned scanned = scan(text);
    if (!scanned.has_digits) {
        return {0.0};
    }
    const Decimal decimal = significant_part(scanned);
    if (decimal.significand == 0) {
        return {signed_double(0.0, scanned.negative)};
    }
    // The power of ten of the significand without trailing zeros decides the 5200 limits.
    mpz_class stripped = decimal.significand;
    long stripped_exponent = decimal.exponent;
    while (stripped % 10 == 0) {
        stripped /= 10;
        ++stripped_exponent;
    }
    // A significand of at least 1 times 10^331 is beyond the largest double; one below 10^24
    // times 10^-380 is below half the smallest subnormal. Both hold past the 5200 limits too.
    if (stripped_exponent > 330) {
        return {signed_double(kInfinity, scanned.negative)};
    }
    if (stripped_exponent < -380) {
        return {signed_double(0.0, scanned.negative)};
    }
    const mpq_class unit = power_of_ten(decimal.exponent);
    std::vector<double> result = readings_of(decimal.significand * unit, scanned.negative);
    if (decimal.dropped_nonzero) {
        // Whether the dropped digits raise the 24th digit by one is left open.
        for (double reading : readings_of((decimal.significand + 1) * unit, scanned.negative)) {
            add_unique(result, reading);
        }
    }
    return result;
}

double exact_fee(double power, double minutes, double price) {
    const Value hours = divided(value_of(minutes), 60.0);
    const Value kilowatts = divided(value_of(power), 1000.0);
    const Value energy = multiplied(hours, kilowatts);
    return fee_as_double(value_of(price), energy);
}

std::vector<std::string> acceptable_fee_texts(double fee) {
    const bool negative = std::signbit(fee);
    const std::string sign = negative ? "-" : "";
    if (std::isnan(fee)) {
        return {sign + "1.#IND" + kYen};
    }
    if (std::isinf(fee)) {
        return {sign + "1.#INF" + kYen};
    }
    std::vector<std::string> result;
    for (const Digits17& decimal : seventeen_digit_decimals(exact_value(fee))) {
        const std::string text = fixed_text(negative, decimal);
        if (std::find(result.begin(), result.end(), text) == result.end()) {
            result.push_back(text);
        }
    }
    return result;
}

std::vector<std::string> acceptable_calculation_texts(std::string_view power,
                                                      std::string_view minutes,
                                                      std::string_view price) {
    std::vector<std::string> result;
    for (double p : acceptable_readings(power)) {
        for (double m : acceptable_readings(minutes)) {
            for (double y : acceptable_readings(price)) {
                for (const std::string& text : acceptable_fee_texts(exact_fee(p, m, y))) {
                    if (std::find(result.begin(), result.end(), text) == result.end()) {
                        result.push_back(text);
                    }
                }
            }
        }
    }
    return result;
}

bool has_fee_text_shape(std::string_view text) {
    if (text.empty() || text == "1.#INF" + kYen || text == "-1.#INF" + kYen ||
        text == "1.#IND" + kYen || text == "-1.#IND" + kYen) {
        return true;
    }
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t digits_start = i;
    while (i < text.size() && is_digit(text[i])) {
        ++i;
    }
    return i > digits_start && text.substr(i).size() == 5 && text[i] == '.' &&
           is_digit(text[i + 1]) && is_digit(text[i + 2]) && text.substr(i + 3) == kYen;
}

}  // namespace quorvane::calc::reference
