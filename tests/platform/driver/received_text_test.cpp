// Text from other programs: cut at a NUL and at the size limit, ill-formed UTF-8 replaced.

#include "platform/driver/received_text.h"

#include <gtest/gtest.h>

#include <string>

namespace plat::driver::test {
namespace {

TEST(ReceivedTextTest, KeepsWellFormedTextAndReplacesEachIllFormedByte) {
    struct Case {
        std::string raw;
        std::string taken;
    };
    const Case cases[] = {
        {"26.00円 \xF0\x9F\x94\x8C", "26.00円 \xF0\x9F\x94\x8C"},
        {std::string("12\0"
                     "34",
                     5),
         "12"},
        {"a\x80"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                     // Stray continuation.
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // Overlong "/".
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // A surrogate.
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // > U+10FFFF.
        {"1\xE5\x86", "1\xEF\xBF\xBD\xEF\xBF\xBD"},  // Cut short at the end.
    };
    for (const Case& each : cases) {
        EXPECT_EQ(received_text(each.raw), each.taken) << each.raw;
    }
}

TEST(ReceivedTextTest, CutsAtTheLimitWithoutSplittingACharacter) {
    // "円" is three bytes: the limit falls inside the last one, which is replaced, not split.
    std::string raw(kGreatestReceivedText - 1, '1');
    raw += "円円";
    const std::string taken = received_text(raw);
    EXPECT_EQ(taken.substr(0, kGreatestReceivedText - 1),
              std::string(kGreatestReceivedText - 1, '1'));
    EXPECT_EQ(taken.substr(kGreatestReceivedText - 1), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace plat::driver::test
