/*
 * Feeds generated inputs to the fee code and holds the answers against the reference. The first
 * three tests take reading, arithmetic and writing apart, and the last runs the whole way from
 * field texts to fee text, so a failure in the last alone may lie in how the steps are joined.
 * Each test seeds its own generator, so its cases do not depend on which other tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calc/fee.h"
#include "calc/fee_arithmetic.h"
#include "tests/calc/fee_text.h"
#include "tests/calc/reference/fee_inputs.h"
#include "tests/calc/reference/fee_reference.h"

namespace quorvane::calc::test {

// The real code against the exact reference over seeded random and adversarial inputs. Where the
// rules allow two answers the reference gives both, and either passes; nothing else does.
namespace {

using namespace quorvane::calc::reference;
using quorvane::calc::test::calculated_text;
using quorvane::calc::test::formatted_text;

// QUORVANE_DIFFERENTIAL_SCALE multiplies the number of cases, for longer runs by hand.
int cases(int base) {
    // atoi gives 0 for a text that does not start with a number, and max lifts 0 and negative
    // values to 1, so such a setting runs the base count; 3 turns 100000 cases into 300000.
    const char* scale = std::getenv("QUORVANE_DIFFERENTIAL_SCALE");
    return scale == nullptr ? base : base * std::max(1, std::atoi(scale));
}

// Each test's loop stops at its tenth failure, so a broad error does not flood the log.
constexpr int kMaxReportedFailures = 10;

// 17 significant digits tell any two different finite doubles apart, and the hexadecimal form
// gives the exact value.
std::string describe(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value << " (" << std::hexfloat << value << ")";
    return out.str();
}

std::string describe(const std::vector<double>& values) {
    std::string result;
    for (double value : values) {
        result += (result.empty() ? "" : " or ") + describe(value);
    }
    return result;
}

std::string describe(const std::vector<std::string>& texts) {
    std::string result;
    for (const std::string& text : texts) {
        result += (result.empty() ? "" : " or ") + escaped(text);
    }
    return result;
}

// Doubles are matched with same_double rather than ==, under which a NaN would match nothing and
// 0.0 would equal -0.0.
bool among(double value, const std::vector<double>& acceptable) {
    return std::any_of(acceptable.begin(), acceptable.end(),
                       [&](double a) { return same_double(value, a); });
}

bool among(const std::string& text, const std::vector<std::string>& acceptable) {
    return std::find(acceptable.begin(), acceptable.end(), text) != acceptable.end();
}

TEST(Differential, ReadingAgreesWithTheExactReference) {
    FeeInputGenerator generator(11);
    int failures = 0;
    for (int i = 0; i < cases(100000) && failures < kMaxReportedFailures; ++i) {
        const std::string text = generator.field_text();
        const double got = ParseDecimal(text.c_str());
        const std::vector<double> acceptable = acceptable_readings(text);
        if (!among(got, acceptable)) {
            ++failures;
            ADD_FAILURE() << escaped(text) << " reads as " << describe(got) << ", expected "
                          << describe(acceptable);
        }
    }
}

TEST(Differential, FeeArithmeticAgreesWithTheExactReference) {
    FeeInputGenerator generator(12);
    int failures = 0;
    for (int i = 0; i < cases(60000) && failures < kMaxReportedFailures; ++i) {
        // Separate statements fix the order of the draws; as arguments of one call they could be
        // drawn in another order, and the same seed could give other cases with another compiler.
        const double power = generator.field_value();
        const double minutes = generator.field_value();
        const double price = generator.field_value();
        // The operands come from the generator as doubles, so reading plays no part here, and one
        // exact answer is expected rather than a set.
        const double got = quorvane::calc::compute_fee(power, minutes, price);
        const double expected = exact_fee(power, minutes, price);
        if (!same_double(got, expected)) {
            ++failures;
            ADD_FAILURE() << "fee of " << describe(power) << ", " << describe(minutes) << ", "
                          << describe(price) << " is " << describe(got) << ", expected "
                          << describe(expected);
        }
    }
}

TEST(Differential, WritingAgreesWithTheExactReference) {
    FeeInputGenerator generator(13);
    int failures = 0;
    for (int i = 0; i < cases(100000) && failures < kMaxReportedFailures; ++i) {
        const double fee = generator.fee_value();
        const std::string got = formatted_text(fee);
        const std::vector<std::string> acceptable = acceptable_fee_texts(fee);
        if (!among(got, acceptable)) {
            ++failures;
            ADD_FAILURE() << describe(fee) << " is written " << escaped(got) << ", expected "
                          << describe(acceptable);
        }
    }
}

TEST(Differential, FeeTextsAgreeWithTheExactReference) {
    FeeInputGenerator generator(14);
    int failures = 0;
    for (int i = 0; i < cases(30000) && failures < kMaxReportedFailures; ++i) {
        const std::string power = generator.field_text();
        const std::string minutes = generator.field_text();
        const std::string price = generator.field_text();
        const std::string got = calculated_text(power, minutes, price);
        const std::vector<std::string> acceptable =
            acceptable_calculation_texts(power, minutes, price);
        // The shape is checked as well, so a failure whose text stands among the expected ones is
        // a failure of shape.
        if (!among(got, acceptable) || !has_fee_text_shape(got)) {
            ++failures;
            ADD_FAILURE() << escaped(power) << ", " << escaped(minutes) << ", " << escaped(price)
                          << " give " << escaped(got) << ", expected " << describe(acceptable);
        }
    }
}

}  // namespace

}  // namespace quorvane::calc::test
