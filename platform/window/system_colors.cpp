/*
 * Looks colours up by index in a table built from the scheme passed in, so nothing is cached and a
 * changed scheme shows at the next call. The pixel form is the primary one; the COLORREF form is
 * converted from it, which keeps the two in agreement.
 */
#include "platform/window/system_colors.h"

#include <utility>

#include "platform/api/constants.h"
#include "platform/draw/classic/colors.h"

namespace plat::window {

namespace classic = draw::classic;

draw::Pixel system_pixel(const classic::Colors& c, int index) {
    // Indexes of the platform's colour constants, including those the API header does not name.
    const std::pair<int, draw::Pixel> table[] = {
        {COLOR_WINDOW, c.window},
        {COLOR_WINDOWTEXT, c.window_text},
        {COLOR_BTNFACE, c.face},
        {COLOR_BTNSHADOW, c.shadow},
        {COLOR_GRAYTEXT, c.gray_text},
        {COLOR_BTNTEXT, c.button_text},
        {COLOR_BTNHIGHLIGHT, c.highlight},
        {1, c.face},                    // Desktop background stand-in.
        {2, c.active_caption},          // COLOR_ACTIVECAPTION
        {3, c.inactive_caption},        // COLOR_INACTIVECAPTION
        {4, c.menu},                    // COLOR_MENU
        {7, c.menu_text},               // COLOR_MENUTEXT
        {9, c.caption_text},            // COLOR_CAPTIONTEXT
        {13, c.selection},              // COLOR_HIGHLIGHT
        {14, c.selection_text},         // COLOR_HIGHLIGHTTEXT
        {19, c.inactive_caption_text},  // COLOR_INACTIVECAPTIONTEXT
        {21, c.dark_shadow},            // COLOR_3DDKSHADOW
        {22, c.light},                  // COLOR_3DLIGHT
    };
    for (const auto& [key, value] : table) {
        if (key == index) {
            return value;
        }
    }
    // Reached for an index without a row, such as -1; the top byte makes the black opaque.
    return 0xFF000000u;
}

DWORD system_color(const classic::Colors& colors, int index) {
    return classic::to_colorref(system_pixel(colors, index));
}

draw::Pixel pixel_from_colorref(DWORD color) {
    return classic::from_colorref(color);
}

}  // namespace plat::window
