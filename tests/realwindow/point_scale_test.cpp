// Pixels to the window system's points and back, on a desktop that measures windows in points of
// several pixels.

#include <gtest/gtest.h>

#include "platform/driver/sdl/point_scale.h"

namespace plat::driver::sdl::test {
namespace {

TEST(PointScaleTest, SizesHoldEveryPixelAndPositionsStartAtOrBeforeIt) {
    struct Case {
        int pixels_per_point;
        PixelRect pixels;
        SDL_Rect points;
    };
    const Case cases[] = {
        {1, {-7, 5, 283, 239}, {-7, 5, 283, 239}},
        {2, {370, 264, 566, 478}, {185, 132, 283, 239}},
        {2, {371, 265, 567, 479}, {185, 132, 284, 240}},  // An odd size takes a whole point more.
        {2, {-3, -4, 1, 0}, {-2, -2, 1, 1}},              // Left of the origin; never empty.
        {3, {-1, 0, 0, -5}, {-1, 0, 1, 1}},
        {0, {9, 9, 9, 9}, {9, 9, 9, 9}},  // No scale below one.
    };
    for (const Case& c : cases) {
        const SDL_Rect points = PointScale(c.pixels_per_point).to_points(c.pixels);
        EXPECT_EQ(points.x, c.points.x) << c.pixels_per_point << " " << c.pixels.x;
        EXPECT_EQ(points.y, c.points.y) << c.pixels_per_point << " " << c.pixels.y;
        EXPECT_EQ(points.w, c.points.w) << c.pixels_per_point << " " << c.pixels.width;
        EXPECT_EQ(points.h, c.points.h) << c.pixels_per_point << " " << c.pixels.height;
    }
    const PixelRect back = PointScale(2).to_pixels(SDL_Rect{-2, 3, 283, 239});
    EXPECT_EQ(back.x, -4);
    EXPECT_EQ(back.y, 6);
    EXPECT_EQ(back.width, 566);
    EXPECT_EQ(back.height, 478);
}

}  // namespace
}  // namespace plat::driver::sdl::test
