/*
 * Checks the message box icons and the general icon painter by sampling pixels. The message icons
 * are first looked at as plain images, then painted over a grey face to see that transparent parts
 * let it through. The icon painter gets a disc made here, so each painted pixel can be compared
 * with its source.
 */
#include "platform/draw/classic/message_icon.h"

#include <gtest/gtest.h>

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/icon.h"
#include "tests/platform/draw/probe.h"

namespace plat::draw::classic::test {
namespace {

// The sample points belong to a 32-pixel image and lie inside areas of one colour. Changing the
// drawn shapes may mean moving them.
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
        // The top byte is alpha, so this holds whatever colour the transparent corner carries.
        EXPECT_EQ(image.at(0, 0) >> 24, 0u);
    }
    const Surface none = message_icon_image(MessageIcon::None, 32);
    EXPECT_EQ(draw::test::count_color(none, PixelRect{0, 0, 32, 32}, 0), 32 * 32);
}

TEST(MessageIcon, PaintingBlendsOverTheFace) {
    Surface s(40, 40, 0xFFC0C0C0u);
    Canvas canvas(s, PixelRect{0, 0, 40, 40}, 0, 0);
    paint_message_icon(canvas, 4, 4, 32, MessageIcon::Warning);
    EXPECT_EQ(s.at(4, 4), 0xFFC0C0C0u);  // Transparent corner.
    // The icon starts at (4, 4), so this is its point (10, 26), the yellow sampled in the table
    // above.
    EXPECT_EQ(s.at(14, 30), 0xFFFFFF00u);
    // The icon ends at 4 + 32 = 36, so this pixel lies outside it.
    EXPECT_EQ(s.at(39, 39), 0xFFC0C0C0u);
}

// An icon of `size` pixels as the resources give it: an opaque disc of two colours on a
// transparent square.
Surface disc_icon(int size) {
    Surface image;
    image.width = size;
    image.height = size;
    // Pixels are appended row by row, left to right, so that their number matches the width and
    // height set above.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are doubled to measure from pixel centres in whole numbers. At size 16 the
            // offsets run from -15 to 15: the corner gives 225 + 225 = 450, over 256 and so
            // outside, while (0, 7) gives 226 and is inside.
            const int dx = 2 * x + 1 - size;
            const int dy = 2 * y + 1 - size;
            const bool inside = dx * dx + dy * dy <= size * size;
            image.pixels.push_back(!inside        ? 0x00000000u
                                   : x < size / 2 ? 0xFF800000u
                                                  : 0xFF008080u);
        }
    }
    return image;
}

TEST(Icon, IsDrawnThroughItsMask) {
    const Colors& c = colors();
    for (const int size : {16, 32}) {
        const Surface icon = disc_icon(size);
        ASSERT_EQ(icon.width, size);
        // One spare pixel on each side shows any drawing outside the icon, and is why the
        // comparisons below add 1 to x and y.
        Surface s(size + 2, size + 2, c.face);
        Canvas canvas(s, PixelRect{0, 0, size + 2, size + 2}, 0, 0);
        paint_icon(canvas, 1, 1, size, icon);
        int opaque = 0;
        int transparent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Pixel pixel = icon.at(x, y);
                // Opaque pixels replace the face; pixels the mask clears leave it.
                if ((pixel >> 24) == 0xFF) {
                    ++opaque;
                    EXPECT_EQ(s.at(x + 1, y + 1), pixel);
                } else if ((pixel >> 24) == 0) {
                    ++transparent;
                    EXPECT_EQ(s.at(x + 1, y + 1), c.face);
                }
            }
        }
        // These counts make sure that both branches above really ran. A disc fills about 78% of
        // its square, so a quarter is an easy bound.
        EXPECT_GT(opaque, size * size / 4) << size;
        EXPECT_GT(transparent, 0) << size;
        EXPECT_EQ(s.at(0, 0), c.face);  // Nothing outside the icon's square.
    }
}

}  // namespace
}  // namespace plat::draw::classic::test
