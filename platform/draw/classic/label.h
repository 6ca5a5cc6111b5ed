#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include "platform/draw/classic/colors.h"

#include "platform/draw/canvas.h"
#include "platform/draw/classic/prefix_text.h"

namespace plat::draw::classic {

// One line of text with an optional underlined character, the way labels of controls and menus
// show their access key.
struct Label {
    std::u32string_view text{};
    std::optional<std::size_t> underline;  // Index into `text`; ignored when out of range.
};

// The label of a prefixed text (`shown` and `underline` of strip_prefix's result).
inline Label label_of(const PrefixedText& text) {
    return Label{text.shown, text.underline};
}

// Rows below a line's top where the access key's underline lies: one below the baseline, kept
// inside the line.
int underline_offset(const Font& font);

// Draws the label with its line's top-left corner at (x, y).
void draw_label(Canvas& canvas, const Font& font, int x, int y, const Label& label, Pixel color);

// Draws the label greyed as `colors` asks: embossed the classic way (in the highlight colour one
// pixel down and right, then in the shadow colour in place), or flat in the grey text colour.
void draw_embossed_label(Canvas& canvas, const Font& font, int x, int y, const Label& label,
                         const Colors& colors);

}  // namespace plat::draw::classic
