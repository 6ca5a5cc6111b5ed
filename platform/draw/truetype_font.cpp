#include "platform/draw/truetype_font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cassert>

#include "platform/draw/face_extent.h"
#include "platform/text/unicode.h"

namespace plat::draw {
namespace {

int style_of(const FontRequest& request) {
    int style = TTF_STYLE_NORMAL;
    if (request.italic) {
        style |= TTF_STYLE_ITALIC;
    }
    if (request.underline) {
        style |= TTF_STYLE_UNDERLINE;
    }
    return style;
}

}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::open(const std::string& file, int index, int pixel_size,
                                                 const FontRequest& request) {
    // SDL2_ttf sizes faces in points at 72 dots per inch, so points equal pixels of em.
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixel_size, index);
    if (font == nullptr) {
        return nullptr;
    }
    TTF_SetFontStyle(font, style_of(request));
    // Unhinted outlines: the faces are drawn anti-aliased, where hinting adds little, and
    // FreeType's automatic hinter first analyses thousands of glyphs of a Japanese face, which
    // makes up most of the cost of the first lines drawn.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    // SDL2_ttf measures a line by the horizontal header, which may leave out the descenders
    // (FaceExtent); the declared extent decides where a face has one, and neither line is cut.
    int ascent = TTF_FontAscent(font);
    int descent = std::max(0, TTF_FontHeight(font) - ascent);
    if (const auto extent = FaceExtent::read(file, index)) {
        ascent = std::max(ascent, extent.value().ascent_pixels(pixel_size));
        descent = std::max(descent, extent.value().descent_pixels(pixel_size));
    }
    return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(font, ascent, std::max(1, descent)));
}

int TrueTypeFont::average_char_width() const {
    if (average_char_width_ == 0) {
        const int alphabet = text_width(U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        average_char_width_ = std::max(1, (alphabet / 26 + 1) / 2);
    }
    return average_char_width_;
}

TrueTypeFont::TrueTypeFont(TTF_Font* font, int ascent, int descent)
    : font_(font), ascent_(ascent), height_(ascent + descent) {
    assert(ascent_ >= TTF_FontAscent(font_) && height_ > ascent_);
}

TrueTypeFont::~TrueTypeFont() {
    TTF_CloseFont(font_);
}

int TrueTypeFont::height() const {
    return height_;
}

int TrueTypeFont::ascent() const {
    return ascent_;
}

int TrueTypeFont::rows_above_ascent(std::u32string_view text) const {
    int top = TTF_FontAscent(font_);
    for (const char32_t c : text) {
        int max_y = 0;
        if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), nullptr, nullptr, nullptr, &max_y,
                               nullptr) == 0) {
            top = std::max(top, max_y);
        }
    }
    return top - TTF_FontAscent(font_);
}

int TrueTypeFont::text_width(std::u32string_view text) const {
    if (text.empty()) {
        return 0;
    }
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font_, text::utf32_to_utf8(text).c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

void TrueTypeFont::draw(Surface& target, PixelRect clip, int x, int y, std::u32string_view text,
                        Pixel color) const {
    if (text.empty()) {
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, text::utf32_to_utf8(text).c_str(), white);
    if (glyphs == nullptr) {
        return;
    }
    // The rendered surface is ARGB8888 with the glyph coverage in its alpha channel, and its
    // baseline lies SDL2_ttf's ascent below its top plus whatever reaches higher: moved so that
    // it falls on this line's baseline.
    y += ascent_ - TTF_FontAscent(font_) - rows_above_ascent(text);
    const int left = std::max({x, clip.x, 0});
    const int top = std::max({y, clip.y, 0});
    const int right = std::min({x + glyphs->w, clip.x + clip.width, target.width});
    const int bottom = std::min({y + glyphs->h, clip.y + clip.height, target.height});
    SDL_LockSurface(glyphs);
    for (int ty = top; ty < bottom; ++ty) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(glyphs->pixels) + (ty - y) * glyphs->pitch);
        for (int tx = left; tx < right; ++tx) {
            Pixel& p = target.at(tx, ty);
            p = blend(p, color, row[tx - x] >> 24);
        }
    }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
}

}  // namespace plat::draw
