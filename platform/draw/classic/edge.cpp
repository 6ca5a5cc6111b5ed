#include "platform/draw/classic/edge.h"

#include <algorithm>

#include "platform/draw/classic/colors.h"

namespace plat::draw::classic {
namespace {

// One one-pixel ring: `top_left` along the top and left sides, `bottom_right` along the bottom
// and right sides (which own the two far corners).
void ring(Canvas& canvas, PixelRect r, Pixel top_left, Pixel bottom_right) {
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    canvas.hline(r.x, r.y, r.width - 1, top_left);
    canvas.vline(r.x, r.y, r.height - 1, top_left);
    canvas.hline(r.x, r.y + r.height - 1, r.width, bottom_right);
    canvas.vline(r.x + r.width - 1, r.y, r.height, bottom_right);
}

struct EdgeColors {
    Pixel outer_top_left;
    Pixel outer_bottom_right;
    Pixel inner_top_left;
    Pixel inner_bottom_right;
};

EdgeColors edge_colors(Edge kind) {
    const Colors& c = colors();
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

PixelRect inset(PixelRect rect, int by) {
    return PixelRect{rect.x + by, rect.y + by, std::max(0, rect.width - 2 * by),
                     std::max(0, rect.height - 2 * by)};
}

void paint_edge(Canvas& canvas, PixelRect rect, Edge kind) {
    const EdgeColors e = edge_colors(kind);
    ring(canvas, rect, e.outer_top_left, e.outer_bottom_right);
    ring(canvas, inset(rect, 1), e.inner_top_left, e.inner_bottom_right);
}

}  // namespace plat::draw::classic
