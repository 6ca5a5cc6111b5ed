#include "platform/draw/classic/message_icon.h"

#include <gtest/gtest.h>

#include "platform/draw/classic/icon.h"
#include "tests/platform/draw/probe.h"

namespace plat::draw::classic {
namespace {

TEST(MessageIcon, FlagsChooseTheIcon) {
    EXPECT_EQ(message_icon_from_flags(0x10), MessageIcon::Error);
    EXPECT_EQ(message_icon_from_flags(0x20), MessageIcon::Question);
    EXPECT_EQ(message_icon_from_flags(0x30 | 0x1), MessageIcon::Warning);
    EXPECT_EQ(message_icon_from_flags(0x40), MessageIcon::Information);
    EXPECT_EQ(message_icon_from_flags(0x0), MessageIcon::None);
}

TEST(MessageIcon, EachIconHasItsColoursAndATransparentCorner) {
    const struct {
        MessageIcon icon;
        int x, y;
        Pixel color;
    } cases[] = {
        {MessageIcon::Error, 16, 4, 0xFFFF0000u},         // Red disc.
        {MessageIcon::Error, 16, 16, 0xFFFFFFFFu},        // White cross at the centre.
        {MessageIcon::Warning, 10, 26, 0xFFFFFF00u},      // Yellow triangle.
        {MessageIcon::Warning, 16, 15, 0xFF000000u},      // Black mark.
        {MessageIcon::Information, 16, 19, 0xFF0000C0u},  // Blue letter.
        {MessageIcon::Information, 7, 16, 0xFFFFFFFFu},   // White balloon.
        {MessageIcon::Question, 16, 25, 0xFF0000C0u},     // The question mark's dot.
    };
    for (const auto& c : cases) {
        const Surface image = message_icon_image(c.icon, 32);
        EXPECT_EQ(image.at(c.x, c.y), c.color) << static_cast<int>(c.icon);
        EXPECT_EQ(image.at(0, 0) >> 24, 0u);
    }
    const Surface none = message_icon_image(MessageIcon::None, 32);
    EXPECT_EQ(test::count_color(none, PixelRect{0, 0, 32, 32}, 0), 32 * 32);
}

TEST(MessageIcon, PaintingBlendsOverTheFace) {
    Surface s(40, 40, 0xFFC0C0C0u);
    Canvas canvas(s, PixelRect{0, 0, 40, 40}, 0, 0);
    paint_message_icon(canvas, 4, 4, 32, MessageIcon::Warning);
    EXPECT_EQ(s.at(4, 4), 0xFFC0C0C0u);  // Transparent corner.
    EXPECT_EQ(s.at(14, 30), 0xFFFFFF00u);
    EXPECT_EQ(s.at(39, 39), 0xFFC0C0C0u);
}

TEST(Icon, RgbaBytesBecomePixelsWithTheirMask) {
    const std::uint8_t rgba[] = {0x11, 0x22, 0x33, 0xFF, 0x44, 0x55, 0x66, 0x00};
    const Surface image = surface_from_rgba(2, 1, rgba);
    EXPECT_EQ(image.at(0, 0), 0xFF112233u);
    EXPECT_EQ(image.at(1, 0) >> 24, 0u);
    Surface s(4, 2, 0xFFC0C0C0u);
    Canvas canvas(s, PixelRect{0, 0, 4, 2}, 0, 0);
    paint_icon(canvas, 0, 0, 2, image);
    EXPECT_EQ(s.at(0, 0), 0xFF112233u);
    EXPECT_EQ(s.at(1, 0), 0xFFC0C0C0u);
}

}  // namespace
}  // namespace plat::draw::classic
