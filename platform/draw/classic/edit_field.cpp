/*
 * Paints a single-line edit field and converts between character indexes and x positions. Painting
 * splices any composition into the committed text, then draws that combined text on a canvas
 * limited to the text area. Character positions come from the caller's edges when given, otherwise
 * from measuring prefixes with the font. The order of layers matters: the selection bar covers
 * text already drawn, and the caret inverts whatever lies beneath it.
 */
#include "platform/draw/classic/edit_field.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/edge.h"

namespace plat::draw::classic {
namespace {

// Space between the sunken edge and the text, in pixels at 96 dpi.
constexpr int kMargin = 1;

// The text the field shows: the committed text with the composition spliced in at the caret.
struct ShownText {
    std::u32string text;
    // The composition occupies [composition_start, caret) of `text`.
    std::size_t composition_start = 0;
    std::size_t caret = 0;  // Index into `text`.
};

ShownText shown_text(const EditLook& look) {
    // No caret means the end of the text, and a caret past the end is pulled back to it. Text
    // "abcd" with caret 2 and composition "XY" becomes "abXYcd", composition_start 2, caret 4.
    const std::size_t caret = std::min(look.caret.value_or(look.text.size()), look.text.size());
    ShownText shown;
    shown.text.assign(look.text.substr(0, caret));
    shown.composition_start = caret;
    shown.text.append(look.composition);
    shown.caret = shown.text.size();
    shown.text.append(look.text.substr(caret));
    return shown;
}

// Maps an index of the committed text to the shown text.
std::size_t shown_index(const EditLook& look, std::size_t index) {
    const std::size_t caret = look.caret.value_or(look.text.size());
    // An index equal to the caret stays in front of the composition: with caret 2 and two composed
    // characters, 2 stays 2 and 3 becomes 5.
    return index > caret ? index + look.composition.size() : index;
}

}  // namespace

void paint_edit_frame(Canvas& canvas, PixelRect rect, const Colors& colors) {
    canvas.fill(inset(rect, 2 * line_width()), colors.window);
    paint_edge(canvas, rect, Edge::Sunken, colors);
}

PixelRect edit_text_area(PixelRect rect, const Font& font) {
    const PixelRect inner = inset(rect, 2 * line_width());
    // Text taller than the interior is limited to it. A 13-pixel font in a 21-pixel field with
    // one-pixel lines has an interior of 17, so the text starts 2 + 2 pixels below the field's
    // top.
    const int height = std::min(font.height(), inner.height);
    return PixelRect{inner.x + kMargin, inner.y + (inner.height - height) / 2,
                     std::max(0, inner.width - 2 * kMargin), height};
}

int edit_caret_x(const Font& font, std::u32string_view text, std::size_t index, int scroll_x) {
    return font.text_width(text.substr(0, std::min(index, text.size()))) - scroll_x;
}

std::size_t edit_index_at(const Font& font, std::u32string_view text, int x, int scroll_x) {
    const int target = x + scroll_x;
    int previous = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const int edge = font.text_width(text.substr(0, i));
        // The boundary between two answers is the middle of the character, rounded up. With
        // character edges at 0, 6 and 14, a target of 2 is below 3 and gives index 0, while 3 is
        // below 10 and gives 1.
        if (target < (previous + edge + 1) / 2) {
            return i - 1;
        }
        previous = edge;
    }
    return text.size();
}

namespace {

// Draws characters [from, to) of `text`, each at its own edge when edges are given.
void draw_run(Canvas& canvas, const EditLook& look, std::u32string_view text, std::size_t from,
              std::size_t to, Pixel color) {
    // Without edges the whole text is drawn and `from` and `to` have no effect; the canvas's clip
    // is what confines a selected run to its bar.
    if (look.edges.empty()) {
        canvas.text(look.font, -look.scroll_x, 0, text, color);
        return;
    }
    for (std::size_t i = from; i < to && i < text.size(); ++i) {
        canvas.text(look.font, look.edges[i] - look.scroll_x, 0, text.substr(i, 1), color);
    }
}

}  // namespace

void paint_edit(Canvas& canvas, PixelRect rect, const EditLook& look) {
    const Colors& c = look.colors;
    const bool enabled = look.enabled == EditEnabled::Yes;
    canvas.fill(inset(rect, 2 * line_width()), enabled ? c.window : c.face);
    paint_edge(canvas, rect, Edge::Sunken, c);

    const PixelRect area = edit_text_area(rect, look.font);
    Canvas text_canvas = canvas.sub(PixelRect{area.x, area.y, area.width, area.height});
    const ShownText shown = shown_text(look);
    // The extra value is the end of the last character, which x_of returns for an index at or past
    // the end.
    assert(look.edges.empty() || look.edges.size() == shown.text.size() + 1);
    const auto x_of = [&](std::size_t index) {
        if (!look.edges.empty()) {
            return look.edges[std::min(index, shown.text.size())] - look.scroll_x;
        }
        return edit_caret_x(look.font, shown.text, index, look.scroll_x);
    };
    draw_run(text_canvas, look, shown.text, 0, shown.text.size(),
             enabled ? c.window_text : c.gray_text);

    const std::size_t sel_start =
        shown_index(look, std::min(look.selection_start, look.text.size()));
    const std::size_t sel_end = shown_index(look, std::min(look.selection_end, look.text.size()));
    // The selection is not highlighted while a composition is showing.
    if (sel_end > sel_start && look.composition.empty()) {
        const PixelRect bar{x_of(sel_start), 0, x_of(sel_end) - x_of(sel_start), area.height};
        text_canvas.fill(bar, c.selection);
        Canvas selected = text_canvas.sub(bar);
        EditLook moved = look;
        // The selected canvas starts at bar.x, so scrolling by that much more puts the characters
        // back on the same pixels. With scroll 10 and bar.x 20, a character at edge 40 is drawn at
        // 40 - 30 = 10 in the bar, which is 30 in the text area, as before.
        moved.scroll_x = look.scroll_x + bar.x;
        draw_run(selected, moved, shown.text, sel_start, sel_end, c.selection_text);
    }
    if (!look.composition.empty()) {
        const int from = x_of(shown.composition_start);
        const int to = x_of(shown.caret);
        // A rectangle one pixel high, so the dotted frame comes out as an underline on the bottom
        // row.
        text_canvas.dotted_frame(PixelRect{from, area.height - 1, to - from, 1}, c.window_text);
    }
    if (look.caret && look.caret_shown) {
        text_canvas.invert(PixelRect{x_of(shown.caret), 0, 1, area.height});
    }
}

}  // namespace plat::draw::classic
