/*
 * Checks the text FormatFee writes for a double, which is two decimals followed by the yen sign.
 * Each test passes a table of fees and expected texts to expect_formattings, which runs every fee
 * through formatted_text and compares the results. The tables cover rounding, the sign bit, digits
 * past the seventeenth, the length limit and the non-finite values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/calc/fee_text.h"
#include "tests/calc/reference/fee_inputs.h"

namespace quorvane::calc::test {

namespace {

using quorvane::calc::reference::escaped;
using quorvane::calc::test::formatted_text;
using quorvane::calc::test::kYen;

struct Formatting {
    double fee;
    std::string text;
};

// Both sides go through escaped, so a failure prints non-ASCII bytes as hex, and hexfloat shows
// the exact double.
void expect_formattings(const std::vector<Formatting>& formattings) {
    for (const Formatting& f : formattings) {
        EXPECT_EQ(escaped(formatted_text(f.fee)), escaped(f.text))
            << "for " << std::hexfloat << f.fee;
    }
}

// Rounding happens twice: first to 17 significant digits, then half up at the third decimal. For
// 9.995 the 17 digits are 9.9949999999999992, so the third decimal is 4 and the text is 9.99.
TEST(FormatFee, HalfUpAtTheThirdDecimalOfTheSeventeenDigits) {
    expect_formattings({
        {0.125, "0.13" + kYen},
        {0.625, "0.63" + kYen},
        {1.625, "1.63" + kYen},
        {0.995, "1.00" + kYen},  // 4.4e-18 below; 17 digits 0.99500000000000000.
        {1.105, "1.11" + kYen},
        {1.005, "1.00" + kYen},  // 17 digits 1.0049999999999999.
        {9.995, "9.99" + kYen},
        {99.995, "100.00" + kYen},  // 17 digits 99.995000000000005.
        {0.005, "0.01" + kYen},
        {0.0049999999999999, "0.00" + kYen},
        {0.0, "0.00" + kYen},
        {1e-300, "0.00" + kYen},
        {std::numeric_limits<double>::denorm_min(), "0.00" + kYen},
    });
}

// The minus sign stays even when the digits round to zero. A test such as fee < 0 would miss -0.0.
TEST(FormatFee, TheSignBitDecides) {
    expect_formattings({
        {-0.0, "-0.00" + kYen},
        {-0.004, "-0.00" + kYen},
        {-0.005, "-0.01" + kYen},
        {-1e-320, "-0.00" + kYen},
        {-26.0, "-26.00" + kYen},
    });
}

TEST(FormatFee, PlacesBeyondTheSeventeenthDigitAreZeros) {
    expect_formattings({
        {1234567890123456768.0, "1234567890123456800.00" + kYen},
        {9007199254740992.0, "9007199254740992.00" + kYen},
        {123456789012345.67, "123456789012345.67" + kYen},
        {12345678901234.567, "12345678901234.57" + kYen},
        // Exactly halfway between two 17-digit decimals: the upper one is taken.
        {1000000000000000.25, "1000000000000000.30" + kYen},
        {100000000000000.125, "100000000000000.13" + kYen},
    });
}

// 1e93 has 94 digits, and with ".00" and the two bytes of the yen sign that makes 99, leaving one
// byte of the 100 for the NUL. A longer text comes back empty, not cut.
TEST(FormatFee, TextsUpToNinetyNineBytes) {
    const std::string zeros93(93, '0');
    const std::string zeros92(92, '0');
    expect_formattings({
        {1e93, "1" + zeros93 + ".00" + kYen},    // 99 bytes.
        {1e94, ""},                              // 95 digits: empty.
        {-1e92, "-1" + zeros92 + ".00" + kYen},  // 99 bytes.
        {-1e93, ""},
        {std::numeric_limits<double>::max(), ""},
    });
}

TEST(FormatFee, InfinityAndTheUndefinedValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    expect_formattings({
        {infinity, "1.#INF" + kYen},
        {-infinity, "-1.#INF" + kYen},
        {std::copysign(nan, -1.0), "-1.#IND" + kYen},
        {std::copysign(nan, 1.0), "1.#IND" + kYen},
    });
}

}  // namespace

}  // namespace quorvane::calc::test
