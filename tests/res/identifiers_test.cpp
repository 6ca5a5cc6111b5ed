#include <gtest/gtest.h>

#include "res/resource.h"

namespace quorvane::res::test {

namespace {

// What each identifier names is checked where it is loaded: the dialog templates, the string
// table and the icon in their own tests. Here, the rule that the header states of the About
// command's value.
TEST(ResourceIdentifiers, AboutCommandLiesOutsideTheSystemCommands) {
    EXPECT_EQ(IDM_ABOUTBOX & 0xFFF0, IDM_ABOUTBOX);
    EXPECT_LT(IDM_ABOUTBOX, 0xF000);
}

}  // namespace

}  // namespace quorvane::res::test
