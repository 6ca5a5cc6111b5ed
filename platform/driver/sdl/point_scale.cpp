/*
 * Converts rectangles between pixels and points by a whole factor of at least 1, rounding sizes up
 * and positions down on the way to points.
 */
#include "platform/driver/sdl/point_scale.h"

#include <algorithm>

namespace plat::driver::sdl {

PointScale::PointScale(int pixels_per_point) : pixels_per_point_(std::max(1, pixels_per_point)) {}

// At 2 pixels per point, 5 pixels give (5 + 1) / 2 = 3 points; 0 still gives 1.
int PointScale::size_in_points(int pixels) const {
    return std::max(1, (pixels + pixels_per_point_ - 1) / pixels_per_point_);
}

// Division truncates toward zero, so negative remainders need a step down: at 2, -3 gives -1
// remainder -1, hence -2.
int PointScale::position_in_points(int pixels) const {
    const int quotient = pixels / pixels_per_point_;
    return pixels % pixels_per_point_ < 0 ? quotient - 1 : quotient;
}

PixelRect PointScale::to_pixels(const SDL_Rect& points) const {
    return PixelRect{to_pixels(points.x), to_pixels(points.y), to_pixels(points.w),
                     to_pixels(points.h)};
}

SDL_Rect PointScale::to_points(const PixelRect& pixels) const {
    return SDL_Rect{position_in_points(pixels.x), position_in_points(pixels.y),
                    size_in_points(pixels.width), size_in_points(pixels.height)};
}

}  // namespace plat::driver::sdl
