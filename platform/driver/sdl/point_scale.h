#pragma once

#include <SDL2/SDL_rect.h>

#include "platform/base/pixel_rect.h"

namespace plat::driver::sdl {

// The step between the platform's pixels and the units in which the window system measures
// windows, positions and the pointer. One on X11; on Wayland, the output's scale when the
// program draws at that scale (the compositor then shows each window's image pixel for pixel
// over a window that many times smaller in its own units).
class PointScale {
public:
    // `pixels_per_point` is at least 1.
    explicit PointScale(int pixels_per_point = 1);

    int pixels_per_point() const { return pixels_per_point_; }
    bool is_identity() const { return pixels_per_point_ == 1; }

    // A length in points that holds `pixels` whole: rounded up, at least 1.
    int size_in_points(int pixels) const;
    // A position in points: rounded toward minus infinity, so that the window starts at or
    // before the wanted pixel.
    int position_in_points(int pixels) const;
    int to_pixels(int points) const { return points * pixels_per_point_; }
    PixelRect to_pixels(const SDL_Rect& points) const;
    SDL_Rect to_points(const PixelRect& pixels) const;

private:
    int pixels_per_point_;
};

}  // namespace plat::driver::sdl
