/*
 * Rectangle arithmetic on plain values, with no shared state: position and size are turned into
 * exclusive edges, compared, and turned back into position and size. Empty input is accepted
 * throughout.
 */
#include "platform/base/pixel_rect.h"

#include <algorithm>

namespace plat {

bool contains(const PixelRect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

bool is_empty(const PixelRect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely touch share no pixel: x 0 to 10 against x 10 to 15 gives left 10 and
    // right 10, so the result is empty.
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // Tested before any edges are taken, because an empty {} would otherwise pull the box to 0, 0.
    if (is_empty(a)) {
        return b;
    }
    if (is_empty(b)) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

PixelRect offset(PixelRect rect, int dx, int dy) {
    rect.x += dx;
    rect.y += dy;
    return rect;
}

}  // namespace plat
