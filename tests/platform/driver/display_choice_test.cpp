/*
 * Checks how display_order turns four environment strings into the list of displays to try, the
 * preferred one first.
 */
#include "platform/driver/display_choice.h"

#include <gtest/gtest.h>

namespace plat::driver::test {
namespace {

using Order = std::vector<DisplayKind>;
constexpr DisplayKind kWayland = DisplayKind::Wayland;
constexpr DisplayKind kX11 = DisplayKind::X11;

struct ChoiceCase {
    // Becomes part of the test's name, which googletest does not let contain spaces or
    // punctuation.
    const char* what;
    // The rows give the program's own choice, SDL's choice, the Wayland display and the X11
    // display, in this order. A recognised choice leaves a single display in the list, even when
    // just the other one is named, as in ForcedWayland; the program's own choice goes before
    // SDL's.
    DisplayEnvironment environment;
    // Empty when there is no display to try.
    Order order;
};

class DisplayChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DisplayChoiceTest, TriesTheDisplaysInOrder) {
    EXPECT_EQ(display_order(GetParam().environment), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayChoiceTest,
    ::testing::Values(
        ChoiceCase{"Nothing", {"", "", "", ""}, {}},
        ChoiceCase{"X11Only", {"", "", "", ":0"}, {kX11}},
        ChoiceCase{"WaylandOnly", {"", "", "wayland-0", ""}, {kWayland}},
        // Both: the compositor natively, X11 (Xwayland) only when it does not answer.
        ChoiceCase{"Both", {"", "", "wayland-0", ":0"}, {kWayland, kX11}},
        ChoiceCase{"ForcedX11", {"x11", "", "wayland-0", ":0"}, {kX11}},
        ChoiceCase{"ForcedWayland", {"wayland", "", "", ":0"}, {kWayland}},
        ChoiceCase{"SdlVideoDriverX11", {"", "x11", "wayland-0", ":0"}, {kX11}},
        ChoiceCase{"SdlVideoDriverWayland", {"", "wayland", "wayland-0", ":0"}, {kWayland}},
        ChoiceCase{"QuorvaneDisplayWins", {"wayland", "x11", "wayland-0", ":0"}, {kWayland}},
        ChoiceCase{
            "UnknownValuesDoNotForce", {"mir", "kmsdrm", "wayland-0", ":0"}, {kWayland, kX11}}),
    [](const auto& case_info) { return std::string(case_info.param.what); });

}  // namespace
}  // namespace plat::driver::test
