/*
 * Draws text as a row of hollow boxes on a fixed advance, so measuring needs just the character
 * count and drawing needs no glyph data.
 */
#include "platform/draw/box_font.h"

#include <algorithm>

namespace plat::draw {

BoxFont::BoxFont(int pixel_size) : size_(std::max(2, pixel_size)) {}

int BoxFont::text_width(std::u32string_view text) const {
    return static_cast<int>(text.size()) * advance();
}

void BoxFont::draw(Surface& target, PixelRect clip, int x, int y, std::u32string_view text,
                   Pixel color) const {
    const auto plot = [&](int px, int py) {
        // Clips to both the given rectangle and the surface, so callers may pass any position.
        if (px >= std::max(0, clip.x) && px < std::min(target.width, clip.x + clip.width) &&
            py >= std::max(0, clip.y) && py < std::min(target.height, clip.y + clip.height)) {
            target.at(px, py) = color;
        }
    };
    // One pixel less than the advance keeps neighbours apart: size 16 gives advance 8, ascent 14
    // and a box of 7 x 13.
    const int box_width = std::max(1, advance() - 1);
    const int box_height = std::max(1, ascent() - 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A space draws nothing but still takes its advance, because left is computed from the
        // index.
        if (text[i] == U' ') {
            continue;
        }
        const int left = x + static_cast<int>(i) * advance();
        const int top = y + 1;
        for (int k = 0; k < box_width; ++k) {
            plot(left + k, top);
            plot(left + k, top + box_height - 1);
        }
        for (int k = 0; k < box_height; ++k) {
            plot(left, top + k);
            plot(left + box_width - 1, top + k);
        }
    }
}

}  // namespace plat::draw
