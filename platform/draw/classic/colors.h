#pragma once

#include <cstdint>

#include "platform/draw/surface.h"

namespace plat::draw::classic {

// The system colours of the classic grey look, as opaque 0xFFRRGGBB pixels.
struct Colors {
    Pixel face;                   // Dialog background and button faces.
    Pixel highlight;              // Lit outer edge of raised elements.
    Pixel light;                  // Lit inner edge of raised elements.
    Pixel shadow;                 // Shaded inner edge; greyed text and glyphs.
    Pixel dark_shadow;            // Shaded outer edge.
    Pixel window;                 // Inside of edit fields.
    Pixel window_text;            // Text in edit fields and on the dialog face.
    Pixel button_text;            // Text on buttons.
    Pixel gray_text;              // Disabled text.
    Pixel selection;              // Background of selected text and of the menu highlight bar.
    Pixel selection_text;         // Text on `selection`.
    Pixel active_caption;         // Left end of the active caption's gradient.
    Pixel active_caption_end;     // Right end of the active caption's gradient.
    Pixel inactive_caption;       // Left end of the inactive caption's gradient.
    Pixel inactive_caption_end;   // Right end of the inactive caption's gradient.
    Pixel caption_text;           // Title of the active window.
    Pixel inactive_caption_text;  // Title of an inactive window.
    Pixel menu;                   // Background of popup menus.
    Pixel menu_text;              // Text of enabled menu items.
};

// The one colour table of the process; never changes.
const Colors& colors();

// Converts between a pixel and the platform's COLORREF layout (0x00BBGGRR).
constexpr std::uint32_t to_colorref(Pixel p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
constexpr Pixel from_colorref(std::uint32_t c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace plat::draw::classic
