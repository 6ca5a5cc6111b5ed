/*
 * Checks which double ParseDecimal returns for a text, down to the last bit. Each test passes a
 * table of texts and values to expect_readings. The tables cover where reading stops, signed
 * zeros, rounding of ties, the limit of 24 significant digits, the range of a double and the cap
 * on the exponent.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "calc/fee.h"
#include "tests/calc/reference/fee_inputs.h"

namespace quorvane::calc::test {

namespace {

using quorvane::calc::reference::escaped;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();

struct Reading {
    std::string text;
    double value;
};

// Compares bit patterns, so that the sign of a zero counts.
void expect_readings(const std::vector<Reading>& readings) {
    for (const Reading& reading : readings) {
        const double got = ParseDecimal(reading.text.c_str());
        std::ostringstream message;
        // Seventeen significant digits tell any two different finite doubles apart, so a one-bit
        // difference shows in the message.
        message.precision(17);
        message << escaped(reading.text) << " reads as " << got << ", expected " << reading.value;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(reading.value))
            << message.str();
    }
}

// An exponent counts only when a digit follows its letter and optional sign. Otherwise the number
// ends before the letter, so "1e+-3" reads as 1. The letter may be e, E, d or D, and "0x10" stops
// at the x and reads as 0.
TEST(ParseDecimal, ReadsTheLongestBeginningThatIsANumber) {
    expect_readings({
        {"26", 26},
        {" 26", 26},
        {"\t26", 26},
        {"\n26", 26},
        {"\v26", 26},
        {"\f26", 26},
        {"\r26", 26},
        {" \t\r\n 26", 26},
        {"+5", 5},
        {"-.5", -0.5},
        {"5.", 5},
        {".5", 0.5},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1d3", 1000},
        {"1D3", 1000},
        {"1e+3", 1000},
        {"1e0003", 1000},
        {".1e4", 1000},
        {"  -7.25D+2x", -725},
        {"00012.5000", 12.5},
        {"2.5e-3x", 0.0025},
        {"1e", 1},
        {"1e+", 1},
        {"1ex", 1},
        {"1e+-3", 1},
        {"1e 3", 1},
        {"12abc", 12},
        {"12\x89\x7e", 12},
        {"12 34", 12},
        {"1,500", 1},
        {"1..5", 1},
        {"1.2.3", 1.2},
        {"5-3", 5},
        {"5+3", 5},
        {"0x10", 0},
        {"0x1A", 0},
    });
}

// A minus sign without a digit in the mantissa does not count: "-." gives +0.0, not -0.0. The
// names of infinity and NaN are not numbers here.
TEST(ParseDecimal, TextWithoutMantissaDigitsIsPositiveZero) {
    expect_readings({
        {"", 0.0},
        {"abc", 0.0},
        {"+", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"-.", 0.0},
        {"+-5", 0.0},
        {"- 5", 0.0},
        {"-e5", 0.0},
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"\x82\x50\x82\x4f\x82\x4f\x82\x4f", 0.0},  // Full-width 1000.
        {"\x81\x40"
         "5",
         0.0},  // Ideographic space.
        {"\xa0"
         "5",
         0.0},
        {"\x85"
         "5",
         0.0},  // Not blanks either.
    });
}

// Once there is a mantissa digit the sign survives, and a zero mantissa stays zero even with a
// huge exponent.
TEST(ParseDecimal, SignedZeros) {
    expect_readings({{"-0", -0.0},
                     {"-0.0", -0.0},
                     {"-0e5", -0.0},
                     {"-000.000e-99", -0.0},
                     {"0", 0.0},
                     {"+0", 0.0},
                     {"0e999999", 0.0}});
}

// From 2^53 to 2^54 doubles are 2 apart, so 9007199254740995 lies midway between ...994 and
// ...996, and ...994 is taken. Rounding to even would give ...996. The same tie written with an
// exponent must give the same result.
TEST(ParseDecimal, ExactTiesGoTowardZero) {
    expect_readings({
        {"9007199254740993", 9007199254740992.0},    // Even would be the same.
        {"9007199254740995", 9007199254740994.0},    // Even would be ...996.
        {"-9007199254740995", -9007199254740994.0},  // Toward zero, not down.
        {"4503599627370497.5", 4503599627370497.0},  // Even would be ...498.
        {"450359962737049.75e1", 4503599627370497.0},
        {"45035996273704975d-1", 4503599627370497.0},
        {"9007199254740993.00000001", 9007199254740994.0},  // Above the tie, 24 digits.
    });
}

// In 1234567890123456789012345678.9e-4, four of the 28 integer digits are dropped but still count
// as 10^4, which cancels the e-4. The dropped .9 has no effect.
TEST(ParseDecimal, OnlyTheFirstTwentyFourSignificantDigitsCount) {
    expect_readings({
        // The 25th digit is dropped, not rounded in: the value is the tie itself.
        {"9007199254740993.000000001", 9007199254740992.0},
        {"9007199254740993.000000009", 9007199254740992.0},
        // Integer digits beyond the 24th still count as powers of ten.
        {"123456789012345678901234567890", 123456789012345678901234e6},
        {"1234567890123456789012345678.9e-4", 123456789012345678901234.0},
        // Leading zeros are not significant.
        {"0.000000000000000000000000000000123456789012345678901234567",
         123456789012345678901234e-54},
        {"000000000000000000000000000000000000001", 1.0},
    });
}

// The halfway point between the largest double and 2^1024 is about 1.79769313486231581e308, so
// ...58e308 still reads as the largest double and ...59e308 as infinity. At the low end, half of
// denorm_min separates 0 from denorm_min in the same way.
TEST(ParseDecimal, RangeLimits) {
    expect_readings({
        {"1.7976931348623157e308", kLargest},
        {"1.7976931348623158e308", kLargest},
        {"1.7976931348623159e308", kInfinity},
        {"-1.7976931348623159e308", -kInfinity},
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1e309", kInfinity},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062327e-324", 0.0},
        {"1e-320", 1e-320},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
    });
}

// The cap applies to the written exponent, before the position of the decimal point is added. "1"
// with 5300 zeros and e-99999 is therefore 10^(5300 - 5201) = 1e99.
TEST(ParseDecimal, ExponentIsReadUpTo5200) {
    const std::string zeros(5300, '0');
    expect_readings({
        {"1e5200", kInfinity},
        {"1e-5200", 0.0},
        {"-1e99999999999999999999", -kInfinity},
        {"1e-99999999999999999999", 0.0},
        {"1e000000000000000000000000000000000005", 1e5},
        // A larger exponent counts as 5201, whatever the digits around it.
        {"0." + zeros + "1e99999", 1e-100},
        {"1" + zeros + "e-99999", 1e99},
        {"1" + zeros + "e-5201", 1e99},
        {"1" + zeros + "e-5200", 1e100},
    });
}

}  // namespace

}  // namespace quorvane::calc::test
