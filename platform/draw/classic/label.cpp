/*
 * Draws one line of text and, when the label marks a character inside it, an underline measured
 * with the same font; the greyed form is built from plain draws in other colours.
 */
#include "platform/draw/classic/label.h"

#include <algorithm>

#include "platform/draw/classic/colors.h"

namespace plat::draw::classic {

int underline_offset(const Font& font) {
    return std::min(font.ascent() + 1, font.height() - 1);
}

void draw_label(Canvas& canvas, const Font& font, int x, int y, const Label& label, Pixel color) {
    canvas.text(font, x, y, label.text, color);
    if (!label.underline || *label.underline >= label.text.size()) {
        return;
    }
    const std::size_t index = *label.underline;
    const int start = font.text_width(label.text.substr(0, index));
    const int end = font.text_width(label.text.substr(0, index + 1));
    canvas.hline(x + start, y + underline_offset(font), end - start, color);
}

void draw_embossed_label(Canvas& canvas, const Font& font, int x, int y, const Label& label,
                         const Colors& colors) {
    if (!colors.embossed_gray) {
        draw_label(canvas, font, x, y, label, colors.gray_text);
        return;
    }
    // The highlight copy goes first so that the shadow copy covers it where they overlap.
    draw_label(canvas, font, x + 1, y + 1, label, colors.highlight);
    draw_label(canvas, font, x, y, label, colors.shadow);
}

}  // namespace plat::draw::classic
