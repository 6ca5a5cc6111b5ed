/*
 * Paints a block of static text. The prefix marks are stripped first, then place_static_text
 * breaks and aligns the shown text, and each line is drawn as a label of its own. Line positions
 * index the stripped text, so they must not be applied to the original one.
 */
#include "platform/draw/classic/static_text.h"

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/label.h"
#include "platform/draw/classic/text_lines.h"

namespace plat::draw::classic {
namespace {

int aligned_x(PixelRect rect, int line_width, TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return rect.x;
        case TextAlign::Center:
            return rect.x + (rect.width - line_width) / 2;
        case TextAlign::Right:
            return rect.x + rect.width - line_width;
    }
    return rect.x;
}

}  // namespace

// The look refers to the caller's font, colours and characters without copying them, so they must
// outlive it.
StaticTextLook dialog_static_text(const Font& font, std::u32string_view text,
                                  const Colors& colors) {
    return StaticTextLook{.font = font,
                          .colors = colors,
                          .text = text,
                          .background = colors.face,
                          .color = colors.window_text};
}

std::vector<PlacedLine> place_static_text(int width, const StaticTextLook& look,
                                          std::u32string_view shown) {
    std::vector<PlacedLine> placed;
    const PixelRect local{0, 0, width, 0};
    int y = 0;
    for (const TextLine& line : break_lines(look.font, shown, width, look.wrap)) {
        const int line_width = look.font.text_width(shown.substr(line.start, line.length));
        placed.push_back({line.start, line.length, aligned_x(local, line_width, look.align), y});
        y += look.font.height();
    }
    return placed;
}

void paint_static_text(Canvas& canvas, PixelRect rect, const StaticTextLook& look) {
    canvas.fill(rect, look.background);
    Canvas inside = canvas.sub(rect);
    const PrefixedText text = strip_prefix(look.text, look.prefix);
    const std::u32string_view shown = text.shown;
    for (const PlacedLine& line : place_static_text(rect.width, look, shown)) {
        // Lines come in order from the top, so the later ones can be skipped too.
        if (line.y >= rect.height) {
            break;
        }
        Label label{shown.substr(line.start, line.length), std::nullopt};
        // The underline is moved from the whole text to this line: position 7 in a line starting
        // at 5 becomes 2. Lines without the key get none.
        if (text.underline && *text.underline >= line.start &&
            *text.underline < line.start + line.length) {
            label.underline = *text.underline - line.start;
        }
        if (look.enabled == TextEnabled::Yes) {
            draw_label(inside, look.font, line.x, line.y, label, look.color);
        } else {
            draw_embossed_label(inside, look.font, line.x, line.y, label, look.colors);
        }
    }
}

}  // namespace plat::draw::classic
