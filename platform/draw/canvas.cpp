/*
 * Drawing in local coordinates on a surface the canvas points to but does not own, so the surface
 * must outlive it. Each call shifts its rectangle by the origin and cuts it to the clip, which is
 * kept in surface coordinates, before touching pixels. Lines, frames and dots all end in fill,
 * while text is left to the font, which receives the clip.
 */
#include "platform/draw/canvas.h"

#include <algorithm>

namespace plat::draw {

// Cutting the clip to the surface here is what lets the loops below write pixels without bounds
// checks.
Canvas::Canvas(Surface& target, PixelRect clip, int origin_x, int origin_y)
    : target_(&target),
      clip_(intersect(clip, PixelRect{0, 0, target.width, target.height})),
      origin_x_(origin_x),
      origin_y_(origin_y) {}

Canvas Canvas::sub(PixelRect local) const {
    const PixelRect in_surface{local.x + origin_x_, local.y + origin_y_, local.width, local.height};
    // The child's clip can only shrink, but its origin stays at the uncut corner, so content that
    // begins outside the parent's clip is cut off rather than shifted.
    return Canvas(*target_, intersect(in_surface, clip_), in_surface.x, in_surface.y);
}

PixelRect Canvas::clip() const {
    return PixelRect{clip_.x - origin_x_, clip_.y - origin_y_, clip_.width, clip_.height};
}

void Canvas::fill(PixelRect rect, Pixel color) {
    const PixelRect r = intersect(
        PixelRect{rect.x + origin_x_, rect.y + origin_y_, rect.width, rect.height}, clip_);
    for (int y = r.y; y < r.y + r.height; ++y) {
        auto row = target_->pixels.begin() + static_cast<std::ptrdiff_t>(y) * target_->width;
        std::fill(row + r.x, row + r.x + r.width, color);
    }
}

void Canvas::frame(PixelRect rect, Pixel color) {
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    hline(rect.x, rect.y, rect.width, color);
    // The last row is y + height - 1, since the bottom edge is exclusive. A rectangle one pixel
    // high gets the same row twice, which is harmless for a plain overwrite.
    hline(rect.x, rect.y + rect.height - 1, rect.width, color);
    vline(rect.x, rect.y, rect.height, color);
    vline(rect.x + rect.width - 1, rect.y, rect.height, color);
}

void Canvas::hline(int x, int y, int length, Pixel color) {
    fill(PixelRect{x, y, length, 1}, color);
}

void Canvas::vline(int x, int y, int length, Pixel color) {
    fill(PixelRect{x, y, 1, length}, color);
}

void Canvas::dotted_frame(PixelRect rect, Pixel color) {
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    // The dots follow a checkerboard anchored at the rectangle's corner, so the four sides meet
    // in step whatever the rectangle's size.
    const auto dot = [&](int x, int y) {
        if (((x - rect.x) + (y - rect.y)) % 2 == 0) {
            fill(PixelRect{x, y, 1, 1}, color);
        }
    };
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    for (int x = rect.x; x <= right; ++x) {
        dot(x, rect.y);
        dot(x, bottom);
    }
    // The corners belong to the rows drawn above, so the sides leave out the first and last row.
    for (int y = rect.y + 1; y < bottom; ++y) {
        dot(rect.x, y);
        dot(right, y);
    }
}

void Canvas::invert(PixelRect rect) {
    const PixelRect r = intersect(
        PixelRect{rect.x + origin_x_, rect.y + origin_y_, rect.width, rect.height}, clip_);
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            Pixel& p = target_->at(x, y);
            // Flips the colour bits and keeps alpha: 0xFF102030 becomes 0xFFEFDFCF, and a second
            // call restores it.
            p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu);
        }
    }
}

void Canvas::text(const Font& font, int x, int y, std::u32string_view text, Pixel color) {
    font.draw(*target_, clip_, x + origin_x_, y + origin_y_, text, color);
}

void Canvas::image(const Surface& image, PixelRect dest) {
    if (image.width <= 0 || image.height <= 0 || dest.width <= 0 || dest.height <= 0) {
        return;
    }
    const PixelRect full{dest.x + origin_x_, dest.y + origin_y_, dest.width, dest.height};
    // Only the loops use the clipped rectangle; scaling is measured from the full one, so a
    // partial repaint picks the same source pixels as a whole one.
    const PixelRect r = intersect(full, clip_);
    for (int y = r.y; y < r.y + r.height; ++y) {
        // Nearest source row, rounded down, with a 64-bit product against overflow. A source of 2
        // rows over 5 gives 0, 0, 0, 1, 1, always below image.height.
        const int sy =
            static_cast<int>(static_cast<long long>(y - full.y) * image.height / full.height);
        for (int x = r.x; x < r.x + r.width; ++x) {
            const int sx =
                static_cast<int>(static_cast<long long>(x - full.x) * image.width / full.width);
            Pixel& p = target_->at(x, y);
            const Pixel source = image.at(sx, sy);
            p = blend(p, source, source >> 24);
        }
    }
}

}  // namespace plat::draw
