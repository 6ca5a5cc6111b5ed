#pragma once

namespace plat {

// A rectangle in pixels: x and y of the top-left corner, width and height. A rectangle with a
// side of zero or less is empty and contains no point. The right and bottom edges are exclusive:
// (x + width, y) lies outside.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The one set of rectangle helpers of the platform.
bool contains(const PixelRect& rect, int x, int y);
bool is_empty(const PixelRect& rect);
// The common part of two rectangles; {} (at 0, 0) when they do not overlap.
PixelRect intersect(const PixelRect& a, const PixelRect& b);
// The bounding box of two rectangles; an empty one adds nothing.
PixelRect unite(const PixelRect& a, const PixelRect& b);
PixelRect offset(PixelRect rect, int dx, int dy);

}  // namespace plat
