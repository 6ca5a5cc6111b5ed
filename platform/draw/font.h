#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/draw/surface.h"

namespace plat::draw {

// What a dialog template or a control asks for. The face is the template's face name; the font
// library maps it to an installed face.
struct FontRequest {
    std::u16string face;
    int point_size = 9;  // Points; converted at 96 dots per inch times the desktop's scale.
    int weight = 400;    // 0 means the face's normal weight.
    bool italic = false;
    bool underline = false;
    int charset = 1;
    // The desktop's text size on top of the display's scale (DesktopSettings::text_scale), in
    // [0.5, 3]: the face's pixel size grows by it, and with it every measure of the text.
    double text_scale = 1.0;
};

// A face at one size, ready to measure and draw text. Immutable once opened; shared by every
// window that uses it.
class Font {
public:
    virtual ~Font() = default;

    virtual int height() const = 0;  // Line height in pixels: ascent plus descent.
    virtual int ascent() const = 0;  // From the top of a line to the baseline.
    // The dialog base unit width: the average advance of "A".."Z" and "a".."z", rounded up as the
    // dialog manager computes it ((total / 26 + 1) / 2).
    virtual int average_char_width() const = 0;
    virtual int text_width(std::u32string_view text) const = 0;
    // Draws one line with its top-left corner at (x, y) of the surface, blended in `color`, and
    // touches no pixel outside `clip`.
    virtual void draw(Surface& target, PixelRect clip, int x, int y, std::u32string_view text,
                      Pixel color) const = 0;
};

// Opens fonts by request and keeps them for reuse. One per process.
class FontLibrary {
public:
    static FontLibrary& instance();
    virtual ~FontLibrary() = default;

    // Never fails: an unknown face falls back to a Japanese face of the same kind, then to any
    // installed face.
    virtual std::shared_ptr<const Font> open(const FontRequest& request) = 0;
    // The face used where a window names none (menus, message boxes).
    virtual std::shared_ptr<const Font> ui_font() = 0;
    // The caption's face: the UI face in bold.
    virtual std::shared_ptr<const Font> caption_font() { return ui_font(); }
};

// The em height in pixels of a face of `point_size` points: at 96 dots per inch times the
// display scale times `text_scale`, rounded to the nearest pixel (11 points: 15 pixels; 9 points:
// 12 pixels, at 1.5 18). Sizes below 1 point count as 1; a text scale outside [0.5, 3] (or not a
// number) is brought into it.
int pixel_size_for_points(int point_size, double text_scale = 1.0);

// The request for the UI face: 9 points of the Gothic the dialog templates name.
FontRequest ui_font_request();

}  // namespace plat::draw
