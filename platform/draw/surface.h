#pragma once

#include <cstdint>
#include <vector>

namespace plat::draw {

// A pixel as 0xAARRGGBB. Window surfaces are opaque (alpha 0xFF); icon images use alpha for
// their mask.
using Pixel = std::uint32_t;

// A rectangle in pixels: x and y of the top-left corner, width and height (never negative in a
// valid rectangle; an empty rectangle has a zero side).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A 32-bit image in memory, row-major, top row first. Invariant: pixels.size() equals
// width * height.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0xFF000000u)
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    // Precondition: 0 <= x < width and 0 <= y < height.
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace plat::draw
