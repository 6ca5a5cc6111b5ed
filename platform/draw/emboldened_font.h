#pragma once

#include <memory>

#include "platform/draw/font.h"

namespace plat::draw {

// The bold style of a face drawn by overstriking: the regular glyphs drawn twice, the second time
// one pixel to the right, as the classic platform synthesises bold for faces without a bold
// design. It shares its regular face's glyphs instead of opening the face a second time (about a
// third of a megabyte for a Japanese face).
class EmboldenedFont final : public Font {
public:
    explicit EmboldenedFont(std::shared_ptr<const Font> regular);

    int height() const override { return regular_->height(); }
    int ascent() const override { return regular_->ascent(); }
    int average_char_width() const override { return regular_->average_char_width(); }
    // One pixel wider than the regular text, for the overstrike; empty text stays 0.
    int text_width(std::u32string_view text) const override;
    void draw(Surface& target, PixelRect clip, int x, int y, std::u32string_view text,
              Pixel color) const override;

private:
    std::shared_ptr<const Font> regular_;
};

}  // namespace plat::draw
