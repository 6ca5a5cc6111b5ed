#pragma once

#include "platform/draw/font.h"

namespace plat::draw {

// The face of last resort when no font file can be opened at all: every character is an
// outlined box half an em wide, so that text still has a size and a visible place.
class BoxFont final : public Font {
public:
    explicit BoxFont(int pixel_size);

    int height() const override { return size_; }
    int ascent() const override { return size_ - size_ / 8; }
    int average_char_width() const override { return advance(); }
    int text_width(std::u32string_view text) const override;
    void draw(Surface& target, PixelRect clip, int x, int y, std::u32string_view text,
              Pixel color) const override;

private:
    int advance() const { return size_ / 2 > 0 ? size_ / 2 : 1; }

    int size_;
};

}  // namespace plat::draw
