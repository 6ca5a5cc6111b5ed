#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include "platform/draw/classic/colors.h"

#include "platform/draw/canvas.h"

namespace plat::draw::classic {

enum class EditEnabled { Yes, No };

// What a single-line edit field shows. Indexes count characters (code points) of `text`.
struct EditLook {
    const Font& font;
    const Colors& colors = classic::colors();  // The scheme to draw in.
    std::u32string_view text{};
    int scroll_x = 0;                 // Pixels of text scrolled out at the left, >= 0.
    std::size_t selection_start = 0;  // Selected characters are [start, end); start <= end.
    std::size_t selection_end = 0;
    std::optional<std::size_t> caret{};  // Caret before this character; none when hidden.
    EditEnabled enabled = EditEnabled::Yes;
    std::u32string_view composition{};  // Input-method text not yet committed, shown at the caret.
    // False in the blink's hidden phase: the caret still places the composition but is not drawn.
    bool caret_shown = true;
    // The x of each character of the shown text (the text with the composition at the caret),
    // and of its end: shown size + 1 values, growing, before scroll_x. When given, each
    // character is drawn at its own x and nothing is measured; when empty, the text is measured
    // with the font.
    std::span<const int> edges{};
};

// Paints the sunken two-pixel border with the window colour inside, filling `rect`.
void paint_edit_frame(Canvas& canvas, PixelRect rect, const Colors& colors);

// The rectangle the text is laid out in, inside the frame and its margins.
PixelRect edit_text_area(PixelRect rect, const Font& font);

// The x of the caret before character `index` of `text`, relative to the text area's left edge
// with `scroll_x` applied (may be negative or beyond the area when scrolled out).
int edit_caret_x(const Font& font, std::u32string_view text, std::size_t index, int scroll_x);

// The character index nearest to x (relative to the text area's left edge), for mouse clicks.
std::size_t edit_index_at(const Font& font, std::u32string_view text, int x, int scroll_x);

// Paints the whole field: frame, text, selection (highlight colours), composition (underlined)
// and caret (a one-pixel line of the font's height).
void paint_edit(Canvas& canvas, PixelRect rect, const EditLook& look);

}  // namespace plat::draw::classic
