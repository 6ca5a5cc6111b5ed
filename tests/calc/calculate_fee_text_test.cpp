/*
 * Pins the fee text for chosen power, minutes and price fields. Each test hands a table to
 * expect_calculations, which runs the three texts of a row through calculated_text and compares
 * the result with the expected fee. Apart from rounding, the fee is power * minutes * price /
 * 60000: 1200, 30 and 26 give 15.60.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/calc/fee_text.h"
#include "tests/calc/reference/fee_inputs.h"

namespace quorvane::calc::test {

namespace {

using quorvane::calc::reference::escaped;
using quorvane::calc::test::calculated_text;
using quorvane::calc::test::kYen;

struct Calculation {
    std::string power;
    std::string minutes;
    std::string price;
    std::string fee;
};

void expect_calculations(const std::vector<Calculation>& calculations) {
    for (const Calculation& c : calculations) {
        EXPECT_EQ(escaped(calculated_text(c.power, c.minutes, c.price)), escaped(c.fee))
            << "for " << escaped(c.power) << ", " << escaped(c.minutes) << ", " << escaped(c.price);
    }
}

// Blanks before a number and letters after it are skipped, so 800 for 45 minutes at 26 gives
// 15.60; in 1d3 the d marks an exponent, as e does, and the power is 1000.
TEST(CalculateFeeText, EverydayFees) {
    expect_calculations({
        {"1000", "60", "26", "26.00" + kYen},
        {"1200", "30", "26", "15.60" + kYen},
        {" 800W", "45min", "26yen", "15.60" + kYen},
        {"1d3", "60", "26", "26.00" + kYen},
        {"-100", "60", "26", "-2.60" + kYen},
    });
}

// Reading stops where the number can't continue: 1,500 and 1e both read as 1, and 1 * 60 * 26 /
// 60000 = 0.026 gives 0.03.
TEST(CalculateFeeText, FieldsWithoutNumbersCountAsZero) {
    expect_calculations({
        {"", "", "26", "0.00" + kYen},
        {"abc", "60", "26", "0.00" + kYen},
        {"inf", "60", "26", "0.00" + kYen},
        {"0x10", "60", "26", "0.00" + kYen},
        {"\x82\x50\x82\x4f\x82\x4f\x82\x4f", "60", "26", "0.00" + kYen},
        {"1,500", "60", "26", "0.03" + kYen},
        {"1e", "60", "26", "0.03" + kYen},
    });
}

// A tie goes away from zero: 0.125 becomes 0.13 and -0.005 becomes -0.01. A negative fee that
// rounds to zero keeps its sign.
TEST(CalculateFeeText, TheThirdDecimalOfTheSeventeenDigitsDecides) {
    expect_calculations({
        {"600", "5", "31", "1.55" + kYen},   // 1.5499999999999998: 17 digits 1.5500000000000000.
        {"125", "30", "26", "1.63" + kYen},  // Exactly 1.625.
        {"125", "60", "1", "0.13" + kYen},
        {"1000", "60", "0.625", "0.63" + kYen},
        {"85", "30", "26", "1.11" + kYen},  // Just below 1.105; its 17 digits are the tie.
        {"995", "60", "1", "1.00" + kYen},
        {"99.995", "60", "1000", "100.00" + kYen},  // The carry adds a digit.
        {"1000", "60", "-0.004", "-0.00" + kYen},
        {"1000", "60", "-0.005", "-0.01" + kYen},
    });
}

// Mathematically both fees are ties, 1.885 and 1.755, yet one goes down and the other up: the
// rounding of intermediate results decides, so regrouping the operations can change the text.
TEST(CalculateFeeText, TheOrderOfOperationsDecides) {
    // P * M * Y / 60000 would give 1.885 and "1.89".
    expect_calculations({
        {"145", "30", "26", "1.88" + kYen},
        {"135", "30", "26", "1.76" + kYen},
    });
}

TEST(CalculateFeeText, SignsAndSpecialValues) {
    expect_calculations({
        {"0", "60", "-26", "-0.00" + kYen},  // Zero times a negative price.
        {"-0", "60", "26", "-0.00" + kYen},
        {"-0", "-60", "26", "0.00" + kYen},
        {"1e400", "60", "26", "1.#INF" + kYen},
        {"-1e400", "60", "26", "-1.#INF" + kYen},
        {"1e400", "-60", "-26", "1.#INF" + kYen},
        {"1e400", "0", "26", "-1.#IND" + kYen},  // Zero times infinity is undefined.
        {"1e400", "60", "0", "-1.#IND" + kYen},
        {"1e400", "60", "-0", "-1.#IND" + kYen},
    });
}

TEST(CalculateFeeText, IntermediatesLeaveTheDoubleRange) {
    expect_calculations({
        {"1e200", "1e200", "0", "0.00" + kYen},  // energy is about 1.7e395, yet finite.
        // Plain double arithmetic would give an infinite energy and an infinite fee.
        {"1e200", "1e200", "1e-305", "16666666666666668" + std::string(74, '0') + ".00" + kYen},
        {"1e300", "1e300", "1e-290", ""},  // About 1.7e305: too long to write.
        {"1e300", "1e300", "1e300", "1.#INF" + kYen},
        {"1e-320", "1e-320", "1e308", "0.00" + kYen},
    });
}

TEST(CalculateFeeText, SeventeenDigitsThenZeros) {
    expect_calculations({
        {"9007199254740995", "60", "1000", "9007199254740994.00" + kYen},
        {"1e21", "60", "1.2345678901234567", "1234567890123456800.00" + kYen},
    });
}

// 1e96 gives a fee of 1e93: 94 digits, 3 bytes of ".00" and 2 of kYen make 99. A minus sign takes
// one byte more, so the longest negative fee has one digit fewer.
TEST(CalculateFeeText, TextsUpToNinetyNineBytes) {
    const std::string zeros93(93, '0');
    const std::string zeros92(92, '0');
    expect_calculations({
        {"1e96", "60", "1", "1" + zeros93 + ".00" + kYen},    // 99 bytes.
        {"-1e95", "60", "1", "-1" + zeros92 + ".00" + kYen},  // 99 bytes.
        {"1e97", "60", "1", ""},                              // Would need 100: empty.
        {"-1e96", "60", "1", ""},
    });
}

}  // namespace

}  // namespace quorvane::calc::test
