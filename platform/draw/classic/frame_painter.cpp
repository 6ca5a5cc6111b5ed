/*
 * Paints a window's non-client area from the rectangles that compute_frame_layout returns. The
 * layout is relative to the window's corner, so painting goes through a sub-canvas whose origin is
 * that corner. The border comes first, then, for a style with a caption, the separator line, the
 * gradient, and the icon, title and buttons on top of it. An empty rectangle in the layout is the
 * sign that a part is absent and must be skipped. Button symbols are small character bitmaps
 * scaled cell by cell.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/edge.h"
#include "platform/draw/classic/frame.h"
#include "platform/draw/classic/icon.h"
#include "platform/draw/classic/metrics.h"
#include "platform/draw/display_scale.h"

namespace plat::draw::classic {
namespace {

// A caption button's symbol: rows of '#' (ink) and '.' (none), placed at (x, y) of a 16 x 14
// button at 96 dpi.
struct Glyph {
    int x;
    int y;
    // Shorter symbols fill the remaining rows with empty strings, which draw nothing.
    std::array<std::string_view, 9> rows;
};

constexpr Glyph kCloseGlyph{
    4,
    3,
    {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##", "", ""}};
constexpr Glyph kMinimizeGlyph{4, 9, {"######", "######", "", "", "", "", "", "", ""}};
constexpr Glyph kMaximizeGlyph{3,
                               2,
                               {"#########", "#########", "#.......#", "#.......#", "#.......#",
                                "#.......#", "#.......#", "#.......#", "#########"}};

void draw_glyph(Canvas& canvas, PixelRect button, const Glyph& glyph, int shift, Pixel color) {
    const double scale = display_scale();
    // Scaled positions are truncated, and a cell runs from at(x) to at(x + 1), so neighbours meet
    // without gaps or overlap. At scale 1.5, cells 4 and 5 cover 6 to 7 and 7 to 9, one and two
    // pixels wide.
    const auto at = [&](int v) { return static_cast<int>(v * scale); };
    for (std::size_t row = 0; row < glyph.rows.size(); ++row) {
        const std::string_view line = glyph.rows[row];
        for (std::size_t col = 0; col < line.size(); ++col) {
            if (line[col] != '#') {
                continue;
            }
            const int x = glyph.x + static_cast<int>(col);
            const int y = glyph.y + static_cast<int>(row);
            canvas.fill(PixelRect{button.x + at(x) + shift, button.y + at(y) + shift,
                                  at(x + 1) - at(x), at(y + 1) - at(y)},
                        color);
        }
    }
}

void paint_caption_button(Canvas& canvas, PixelRect button, const Glyph& glyph, bool pressed,
                          bool enabled, const Colors& c) {
    canvas.fill(button, c.face);
    paint_edge(canvas, button, pressed ? Edge::Sunken : Edge::Raised, c);
    const int shift = pressed ? 1 : 0;
    if (enabled) {
        draw_glyph(canvas, button, glyph, shift, c.button_text);
    } else if (!c.embossed_gray) {
        draw_glyph(canvas, button, glyph, 0, c.gray_text);
    } else {
        // The highlight copy must go first, so that the shadow copy covers it where they overlap
        // and only its lower-right rim shows.
        draw_glyph(canvas, button, glyph, 1, c.highlight);
        draw_glyph(canvas, button, glyph, 0, c.shadow);
    }
}

// Blends each colour channel linearly and forces the result opaque. Dividing by steps - 1 makes
// the last step exactly `b`: from 128 to 208 in 5 steps, step 2 gives 128 + 80 * 2 / 4 = 168. A
// single step returns `a`, which also avoids dividing by zero.
Pixel mix(Pixel a, Pixel b, int step, int steps) {
    if (steps <= 1) {
        return a;
    }
    Pixel out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = static_cast<int>((a >> shift) & 0xFFu);
        const int to = static_cast<int>((b >> shift) & 0xFFu);
        out |= static_cast<Pixel>(from + (to - from) * step / (steps - 1)) << shift;
    }
    return out;
}

// The title, shortened with "..." when it is wider than `width`.
std::u32string fitted_title(const Font& font, std::u32string_view title, int width) {
    if (font.text_width(title) <= width) {
        return std::u32string(title);
    }
    std::u32string text(title);
    // Drops one character at a time and measures again with the dots included. If even the dots
    // are too wide, the loop stops at empty text and they are returned anyway, to be clipped by
    // the title's canvas.
    while (!text.empty() && font.text_width(text + U"...") > width) {
        text.pop_back();
    }
    return text + U"...";
}

void paint_caption(Canvas& canvas, const FrameLayout& layout, const FrameLook& look) {
    const Colors& c = look.colors;
    const bool active = look.active == CaptionActive::Yes;
    const PixelRect& cap = layout.caption;
    // One vertical line per column; the last column reaches the end colour exactly.
    for (int i = 0; i < cap.width; ++i) {
        canvas.vline(cap.x + i, cap.y, cap.height,
                     active ? mix(c.active_caption, c.active_caption_end, i, cap.width)
                            : mix(c.inactive_caption, c.inactive_caption_end, i, cap.width));
    }
    if (look.small_icon != nullptr && layout.icon.width > 0) {
        paint_icon(canvas, layout.icon.x, layout.icon.y, layout.icon.width, *look.small_icon);
    }
    // Clips the title so it cannot run into the buttons. This canvas starts at the caption's top,
    // so the vertical centring needs no offset.
    Canvas title = canvas.sub(layout.title);
    title.text(look.font, 0, (cap.height - look.font.height()) / 2,
               fitted_title(look.font, look.title, layout.title.width),
               active ? c.caption_text : c.inactive_caption_text);
    if (layout.close.width > 0) {
        paint_caption_button(canvas, layout.close, kCloseGlyph,
                             look.pressed == CaptionButton::Close, true, c);
    }
    // The layout places minimize and maximize together, so one test covers both; the one the style
    // lacks is drawn disabled.
    if (layout.minimize.width > 0) {
        paint_caption_button(canvas, layout.minimize, kMinimizeGlyph,
                             look.pressed == CaptionButton::Minimize, look.style.minimize_box, c);
        paint_caption_button(canvas, layout.maximize, kMaximizeGlyph,
                             look.pressed == CaptionButton::Maximize, look.style.maximize_box, c);
    }
}

void paint_border(Canvas& canvas, const FrameLayout& layout, const FrameStyle& style,
                  const Colors& c) {
    const PixelRect& w = layout.window;
    switch (style.frame) {
        case FrameKind::None:
            return;
        case FrameKind::Thin:
            // The outline is line_width() thick while the layout reserves metrics().border_width,
            // so the two must scale alike for the outline to stay off the client area.
            paint_outline(canvas, w, c.dark_shadow);
            return;
        case FrameKind::Modal:
            paint_edge(canvas, w, Edge::WindowFrame, c);
            // The edge covers the first 2 * line_width() lines; the rest of the border is filled
            // with the face colour. With a border of 3 and one-pixel lines that is the single line
            // at inset 2.
            for (int i = 2 * line_width(); i < layout.frame; ++i) {
                canvas.frame(inset(w, i), c.face);
            }
            return;
    }
}

}  // namespace

void paint_window_frame(Canvas& canvas, PixelRect window, const FrameLook& look) {
    const FrameLayout layout = compute_frame_layout(window, look.style);
    // Moves the origin to the window's corner, since the layout ignores window.x and window.y, and
    // clips the painting to the window.
    Canvas local = canvas.sub(PixelRect{window.x, window.y, window.width, window.height});
    paint_border(local, layout, look.style, look.colors);
    if (!look.style.caption) {
        return;
    }
    // The face-coloured line between the caption and the client area.
    local.hline(layout.caption.x, layout.caption.y + layout.caption.height, layout.caption.width,
                look.colors.face);
    paint_caption(local, layout, look);
}

}  // namespace plat::draw::classic
