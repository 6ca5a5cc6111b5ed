/*
 * Checks that the fee texts do not depend on the process locale. The same cases, fixed and
 * generated, are calculated once before and once during the lifetime of a ProcessLocale with a
 * decimal comma, and both lists must be equal.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <string>
#include <vector>

#include "tests/calc/fee_text.h"
#include "tests/calc/reference/fee_inputs.h"

namespace quorvane::calc::test {

namespace {

using quorvane::calc::reference::FeeInputGenerator;
using quorvane::calc::test::calculated_text;

struct Fields {
    std::string power;
    std::string minutes;
    std::string price;
};

std::vector<std::string> fee_texts(const std::vector<Fields>& cases) {
    std::vector<std::string> texts;
    for (const Fields& c : cases) {
        texts.push_back(calculated_text(c.power, c.minutes, c.price));
    }
    return texts;
}

// Sets a process-wide locale for its lifetime, both the C and the C++ one.
class ProcessLocale {
public:
    // setlocale with a null name only queries. Its result may be overwritten by a later call, so
    // it is copied into a string before the locale changes.
    explicit ProcessLocale(const char* name)
        : saved_c_(std::setlocale(LC_ALL, nullptr)), saved_cpp_(std::locale()) {
        set_ = std::setlocale(LC_ALL, name) != nullptr;
        if (set_) {
            // std::locale throws for an unknown name, so it is built only after setlocale has
            // accepted that name.
            std::locale::global(std::locale(name));
        }
    }
    ~ProcessLocale() {
        std::setlocale(LC_ALL, saved_c_.c_str());
        std::locale::global(saved_cpp_);
    }
    bool set() const { return set_; }

private:
    std::string saved_c_;
    std::locale saved_cpp_;
    bool set_ = false;
};

// A locale-aware reader would take "1,5" as 1.5 and stop "1.5" after the 1, so these two cases
// would change.
TEST(Locale, ACommaDecimalMarkChangesNoText) {
    std::vector<Fields> cases = {
        {"1000", "60", "26"},       {"1,5", "60", "26"},      {"1.5", "60", "26"},
        {" 800W", "45min", "26.5"}, {"99.995", "60", "1000"}, {"1e400", "0", "26"},
        {"1d3", "2.5e1", "31.25"},
    };
    FeeInputGenerator generator(31);
    for (int i = 0; i < 300; ++i) {
        cases.push_back({generator.field_text(), generator.field_text(), generator.field_text()});
    }
    const std::vector<std::string> in_c_locale = fee_texts(cases);

    const ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.set()) << "de_DE.UTF-8 is missing; tools/install-deps.sh generates it";
    // Without a comma in force the comparison below would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(fee_texts(cases), in_c_locale);
}

}  // namespace

}  // namespace quorvane::calc::test
