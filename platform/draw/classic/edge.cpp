/*
 * Draws the look's borders as nested one-pixel rings, working inward from the rectangle's
 * boundary. A 3D edge is an outer and an inner ring, each line_width() lines thick, with four
 * colours picked from the scheme by kind. It therefore takes 2 * line_width() on every side, the
 * amount callers inset by to reach the interior. Outlines and focus rectangles nest the same way
 * in a single colour.
 */
#include "platform/draw/classic/edge.h"

#include <algorithm>

#include "platform/draw/classic/colors.h"
#include "platform/draw/display_scale.h"

namespace plat::draw::classic {
namespace {

// One one-pixel ring: `top_left` along the top and left sides, `bottom_right` along the bottom
// and right sides (which own the two far corners).
void thin_ring(Canvas& canvas, PixelRect r, Pixel top_left, Pixel bottom_right) {
    // With a zero width the right-hand line would land at r.x - 1, outside the rectangle.
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    // One pixel short, which leaves the top-right and bottom-left corners to the other colour: in
    // a 4 x 3 ring the top line covers x 0 to 2 and the right line owns x 3. A 1 x 1 ring is all
    // `bottom_right`.
    canvas.hline(r.x, r.y, r.width - 1, top_left);
    canvas.vline(r.x, r.y, r.height - 1, top_left);
    canvas.hline(r.x, r.y + r.height - 1, r.width, bottom_right);
    canvas.vline(r.x + r.width - 1, r.y, r.height, bottom_right);
}

// A ring `width` lines thick, from the outside in.
void ring(Canvas& canvas, PixelRect r, int width, Pixel top_left, Pixel bottom_right) {
    for (int i = 0; i < width; ++i) {
        thin_ring(canvas, inset(r, i), top_left, bottom_right);
    }
}

struct EdgeColors {
    Pixel outer_top_left;
    Pixel outer_bottom_right;
    Pixel inner_top_left;
    Pixel inner_bottom_right;
};

EdgeColors edge_colors(Edge kind, const Colors& c) {
    switch (kind) {
        case Edge::Raised:
            return {c.highlight, c.dark_shadow, c.light, c.shadow};
        case Edge::Sunken:
            return {c.shadow, c.highlight, c.dark_shadow, c.light};
        case Edge::Pressed:
            return {c.dark_shadow, c.dark_shadow, c.shadow, c.shadow};
        case Edge::WindowFrame:
            return {c.light, c.dark_shadow, c.highlight, c.shadow};
    }
    return {};
}

}  // namespace

// The size stops at zero but the position still moves: a width of 3 inset by 2 gives x + 2 and
// width 0.
PixelRect inset(PixelRect rect, int by) {
    return PixelRect{rect.x + by, rect.y + by, std::max(0, rect.width - 2 * by),
                     std::max(0, rect.height - 2 * by)};
}

int line_width() {
    return std::max(1, scaled(1));
}

void paint_edge(Canvas& canvas, PixelRect rect, Edge kind, const Colors& colors) {
    const EdgeColors e = edge_colors(kind, colors);
    const int width = line_width();
    ring(canvas, rect, width, e.outer_top_left, e.outer_bottom_right);
    ring(canvas, inset(rect, width), width, e.inner_top_left, e.inner_bottom_right);
}

void paint_outline(Canvas& canvas, PixelRect rect, Pixel color) {
    for (int i = 0; i < line_width(); ++i) {
        canvas.frame(inset(rect, i), color);
    }
}

void paint_focus_outline(Canvas& canvas, PixelRect rect, Pixel color) {
    for (int i = 0; i < line_width(); ++i) {
        canvas.dotted_frame(inset(rect, i), color);
    }
}

}  // namespace plat::draw::classic
