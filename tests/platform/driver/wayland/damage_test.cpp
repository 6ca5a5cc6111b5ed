#include "platform/driver/wayland/damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat::driver::wayland::test {
namespace {

// A buffer wider than the image (a padded one), holding `image` in its top-left corner.
std::vector<std::uint32_t> buffer_of(const draw::Surface& image, int stride) {
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(stride) * image.height, 0xFF000000u);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            buffer[static_cast<std::size_t>(y) * stride + x] = image.at(x, y);
        }
    }
    return buffer;
}

void expect_rect(const PixelRect& got, const PixelRect& wanted) {
    EXPECT_EQ(got.x, wanted.x);
    EXPECT_EQ(got.y, wanted.y);
    EXPECT_EQ(got.width, wanted.width);
    EXPECT_EQ(got.height, wanted.height);
}

TEST(DamageTest, IsTheBoundingBoxOfEveryChangedPixel) {
    const draw::Surface before(7, 5, 0xFFC0C0C0u);
    const auto shown = buffer_of(before, 8);
    draw::Surface after = before;
    EXPECT_TRUE(is_empty(changed_area(after, shown.data(), 8)));

    after.at(3, 1) = 0xFF000000u;  // A caret...
    expect_rect(changed_area(after, shown.data(), 8), {3, 1, 1, 1});
    after.at(1, 3) = 0xFF000000u;  // ...and a pixel below and left of it: one box holds both.
    expect_rect(changed_area(after, shown.data(), 8), {1, 1, 3, 3});
    after.at(6, 4) = 0xFF000000u;  // The last pixel: the box reaches the image's corner.
    expect_rect(changed_area(after, shown.data(), 8), {1, 1, 6, 4});
    after.at(0, 0) = 0xFF000000u;
    expect_rect(changed_area(after, shown.data(), 8), {0, 0, 7, 5});
}

TEST(DamageTest, ARowChangedOnlyInsideTheKnownColumnsWidensNothing) {
    const draw::Surface before(6, 4, 0xFFFFFFFFu);
    const auto shown = buffer_of(before, 6);
    draw::Surface after = before;
    after.at(1, 0) = 0xFF000000u;
    after.at(4, 0) = 0xFF000000u;
    after.at(2, 3) = 0xFF000000u;
    expect_rect(changed_area(after, shown.data(), 6), {1, 0, 4, 4});
}

}  // namespace
}  // namespace plat::driver::wayland::test
