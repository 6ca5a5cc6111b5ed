// Where fields and labels show their characters, as their descriptions say when a reader asks
// for the text layout (the accessible tree locates characters this way).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "control_fixture.h"
#include "platform/window/control_description.h"
#include "platform/window/introspection.h"

namespace plat::window::controls::test {
namespace {

struct ShownCase {
    const char* class_name;
    const char* text;
    std::size_t shown_characters;  // Without access-key marks; 0 for no shown text at all.
};

void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.class_name << " \"" << c.text << "\"";
}

class ShownTextTest : public ControlTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownTextTest, PlacesEachCharacterOnScreenOnlyWhenAskedTo) {
    const ShownCase& c = GetParam();
    const HWND control = make(c.class_name, c.text, 0, 5, 10, 10, 120, 24);

    const std::optional<ControlDescription> summary = introspection::describe(control);
    ASSERT_TRUE(summary);
    EXPECT_FALSE(summary->shown_text) << "a summary measures nothing";

    const std::optional<ControlDescription> detailed =
        introspection::describe(control, DescribeDetail::TextLayout);
    ASSERT_TRUE(detailed);
    if (c.shown_characters == 0) {
        EXPECT_FALSE(detailed->shown_text);
        return;
    }
    ASSERT_TRUE(detailed->shown_text);
    const ShownText& shown = *detailed->shown_text;
    ASSERT_EQ(shown.lines.size(), 1u);
    const ShownTextLine& line = shown.lines[0];
    EXPECT_EQ(line.start, 0u);
    ASSERT_EQ(line.edges.size(), c.shown_characters + 1);
    EXPECT_TRUE(std::is_sorted(line.edges.begin(), line.edges.end()));
    EXPECT_LT(line.edges.front(), line.edges.back());
    // Screen pixels: inside the control, which sits at (10, 10) of its parent's client area.
    const PixelRect control_on_screen{screen_x(10), screen_y(10), 120, 24};
    EXPECT_GE(line.edges.front(), control_on_screen.x);
    EXPECT_LE(line.edges.back(), control_on_screen.x + control_on_screen.width);
    EXPECT_GE(line.top, control_on_screen.y);
    EXPECT_GT(line.height, 0);
    EXPECT_GE(shown.view.x, control_on_screen.x);
    EXPECT_GE(shown.view.y, control_on_screen.y);
    EXPECT_LE(shown.view.x + shown.view.width, control_on_screen.x + control_on_screen.width);
}

INSTANTIATE_TEST_SUITE_P(Controls, ShownTextTest,
                         ::testing::Values(ShownCase{"Edit", "1234", 4},
                                           ShownCase{"Static", "&Rate", 4},
                                           ShownCase{"Button", "OK", 0}));

}  // namespace
}  // namespace plat::window::controls::test
