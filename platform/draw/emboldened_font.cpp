/*
 * Measures and draws through a shared regular face, which must not be null, since no method checks
 * it.
 */
#include "platform/draw/emboldened_font.h"

#include <utility>

namespace plat::draw {

EmboldenedFont::EmboldenedFont(std::shared_ptr<const Font> regular)
    : regular_(std::move(regular)) {}

int EmboldenedFont::text_width(std::u32string_view text) const {
    // The extra pixel counts once per string, not per glyph: 40 becomes 41.
    return text.empty() ? 0 : regular_->text_width(text) + 1;
}

void EmboldenedFont::draw(Surface& target, PixelRect clip, int x, int y, std::u32string_view text,
                          Pixel color) const {
    regular_->draw(target, clip, x, y, text, color);
    regular_->draw(target, clip, x + 1, y, text, color);
}

}  // namespace plat::draw
