/*
 * Checks the contrast calculation first, then uses it to judge the high-contrast colour schemes.
 * The second test depends on the first: its 7:1 limit means something only if contrast_ratio gives
 * the known values.
 */
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "platform/draw/classic/colors.h"

namespace plat::draw::classic::test {
namespace {

TEST(ColorsTest, ContrastRatioSpansOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(contrast_ratio(0xFF000000u, 0xFFFFFFFFu), 21.0);
    EXPECT_DOUBLE_EQ(contrast_ratio(0xFFFFFFFFu, 0xFF000000u), 21.0);
    EXPECT_DOUBLE_EQ(contrast_ratio(0xFF808080u, 0xFF808080u), 1.0);
    // Mid grey on white: the guidelines' well-known 3.95.
    EXPECT_NEAR(contrast_ratio(0xFF808080u, 0xFFFFFFFFu), 3.95, 0.01);
}

// Every text of a high-contrast scheme against the background it is drawn on.
TEST(ColorsTest, HighContrastSchemesKeepEveryTextAtSevenToOne) {
    for (const Scheme scheme : {Scheme::HighContrastLight, Scheme::HighContrastDark}) {
        const Colors& c = colors(scheme);
        // The array size must follow the list: a pair left out would be zero on zero, whose ratio
        // of 1 fails the check below.
        const std::array<std::pair<Pixel, Pixel>, 9> pairs{{
            {c.window_text, c.window},
            {c.window_text, c.face},
            {c.button_text, c.face},
            {c.gray_text, c.face},
            {c.gray_text, c.window},
            {c.menu_text, c.menu},
            {c.selection_text, c.selection},
            {c.caption_text, c.active_caption},
            {c.inactive_caption_text, c.inactive_caption},
        }};
        for (const auto& [text, background] : pairs) {
            EXPECT_GE(contrast_ratio(text, background), 7.0)
                << std::hex << text << " on " << background;
        }
        EXPECT_FALSE(c.embossed_gray);
    }
    // The ratio is the same in either order, so the pairs alone would still pass with the light
    // and dark schemes swapped. These fixed colours tell them apart.
    EXPECT_EQ(colors(Scheme::HighContrastLight).face, 0xFFFFFFFFu);
    EXPECT_EQ(colors(Scheme::HighContrastLight).window_text, 0xFF000000u);
    EXPECT_EQ(colors(Scheme::HighContrastDark).face, 0xFF000000u);
    EXPECT_EQ(colors(Scheme::HighContrastDark).window_text, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace plat::draw::classic::test
