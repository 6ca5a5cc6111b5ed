#pragma once

#include <memory>
#include <string>

#include "platform/draw/font.h"

typedef struct _TTF_Font TTF_Font;

namespace plat::draw {

// A face at one pixel size, opened through SDL2_ttf. Glyphs are rendered anti-aliased and
// blended onto the target in the requested colour. The line is as tall as the face's declared
// glyph extent (FaceExtent) where the face has one, else as SDL2_ttf measures it: either way no
// glyph that keeps within its face's extent is drawn outside its line.
class TrueTypeFont final : public Font {
public:
    // Opens `file` (face `index` of a collection) with an em of `pixel_size` pixels and the
    // request's italic and underline styles (bold is EmboldenedFont's). Nothing when SDL2_ttf
    // cannot open it.
    static std::unique_ptr<TrueTypeFont> open(const std::string& file, int index, int pixel_size,
                                              const FontRequest& request);
    ~TrueTypeFont() override;
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    int height() const override;
    int ascent() const override;
    int average_char_width() const override;
    int text_width(std::u32string_view text) const override;
    void draw(Surface& target, PixelRect clip, int x, int y, std::u32string_view text,
              Pixel color) const override;

private:
    TrueTypeFont(TTF_Font* font, int ascent, int descent);

    // Rows of the text above SDL2_ttf's own ascent: its rendered lines grow upwards by as much,
    // which moves their baseline down.
    int rows_above_ascent(std::u32string_view text) const;

    TTF_Font* font_;
    int ascent_;  // Pixels from the top of the line to the baseline; at least SDL2_ttf's ascent.
    int height_;  // Pixels of the whole line: ascent_ plus the descent; more than ascent_.
    // Measured on first use: only the dialog's own face needs it, and measuring loads 52 glyphs.
    mutable int average_char_width_ = 0;
};

}  // namespace plat::draw
