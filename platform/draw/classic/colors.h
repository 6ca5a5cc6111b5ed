#pragma once

#include <cstdint>

#include "platform/draw/surface.h"

namespace plat::draw::classic {

// The schemes of system colours: the classic grey look, and the two high-contrast schemes, black
// text on white and white text on black, each with text at a contrast of at least 7:1 against
// its background.
enum class Scheme { Classic, HighContrastLight, HighContrastDark };

// A scheme of system colours, as opaque 0xFFRRGGBB pixels. Every drawing of the classic look takes
// its colours from the scheme it is handed.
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
    // Whether greyed text and glyphs are embossed (a `highlight` copy one pixel down and right
    // under the `shadow` one, the classic way) or drawn flat in `gray_text`, as the
    // high-contrast schemes draw them so that nothing blurs their outline.
    bool embossed_gray = true;
};

// The colours of a scheme: tables that never change.
const Colors& colors(Scheme scheme = Scheme::Classic);

// The contrast ratio of two colours as the accessibility guidelines define it, from 1 (the same
// luminance) to 21 (black and white): (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
double contrast_ratio(Pixel a, Pixel b);

// Converts between a pixel and the platform's COLORREF layout (0x00BBGGRR).
constexpr std::uint32_t to_colorref(Pixel p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
constexpr Pixel from_colorref(std::uint32_t c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace plat::draw::classic
