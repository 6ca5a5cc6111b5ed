#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/pixel_rect.h"

namespace plat::draw {

// A pixel as 0xAARRGGBB. Window surfaces are opaque (alpha 0xFF); icon images use alpha for
// their mask.
using Pixel = std::uint32_t;

// Source-over blending of `color` with opacity `alpha` (0..255; color's own alpha byte is
// ignored) onto an opaque pixel. The result is opaque.
inline Pixel blend(Pixel opaque, Pixel color, unsigned alpha) {
    if (alpha == 0) {
        return opaque;
    }
    if (alpha >= 255) {
        return color | 0xFF000000u;
    }
    Pixel out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned s = (color >> shift) & 0xFFu;
        const unsigned d = (opaque >> shift) & 0xFFu;
        out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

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
