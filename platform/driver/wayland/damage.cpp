/*
 * Compares the images row by row, skipping equal rows and growing one rectangle around the
 * differences.
 */
#include "platform/driver/wayland/damage.h"

#include <algorithm>
#include <cassert>

namespace plat::driver::wayland {

PixelRect changed_area(const draw::Surface& after, const std::uint32_t* before, int before_stride) {
    assert(before_stride >= after.width);
    int top = after.height;
    // The edges start inverted, so the first differing row sets all four; bottom stays -1 when no
    // row differs.
    int bottom = -1;
    int left = after.width;
    int right = -1;
    for (int y = 0; y < after.height; ++y) {
        const draw::Pixel* now = after.pixels.data() + static_cast<std::size_t>(y) * after.width;
        const std::uint32_t* was = before + static_cast<std::size_t>(y) * before_stride;
        if (std::equal(now, now + after.width, was)) {
            continue;
        }
        top = std::min(top, y);
        bottom = y;
        // Only the columns outside the span already known need looking at.
        int x = 0;
        // With columns 3 to 5 known, a row that differs only at 4 stops this scan at 3 and the one
        // from the right at 5.
        while (x < left && now[x] == was[x]) {
            ++x;
        }
        left = std::min(left, x);
        int end = after.width - 1;
        while (end > right && now[end] == was[end]) {
            --end;
        }
        right = std::max(right, end);
    }
    if (bottom < 0) {
        return PixelRect{};
    }
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace plat::driver::wayland
