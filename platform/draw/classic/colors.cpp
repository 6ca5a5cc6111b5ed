#include "platform/draw/classic/colors.h"

#include <array>
#include <utility>

#include "platform/api/constants.h"

namespace plat::draw::classic {

const Colors& colors() {
    static const Colors table{
        .face = 0xFFC0C0C0u,
        .highlight = 0xFFFFFFFFu,
        .light = 0xFFDFDFDFu,
        .shadow = 0xFF808080u,
        .dark_shadow = 0xFF000000u,
        .window = 0xFFFFFFFFu,
        .window_text = 0xFF000000u,
        .button_text = 0xFF000000u,
        .gray_text = 0xFF808080u,
        .selection = 0xFF000080u,
        .selection_text = 0xFFFFFFFFu,
        .active_caption = 0xFF000080u,
        .active_caption_end = 0xFF1084D0u,
        .inactive_caption = 0xFF808080u,
        .inactive_caption_end = 0xFFB5B5B5u,
        .caption_text = 0xFFFFFFFFu,
        .inactive_caption_text = 0xFFC0C0C0u,
        .menu = 0xFFC0C0C0u,
        .menu_text = 0xFF000000u,
    };
    return table;
}

std::optional<Pixel> sys_color(int index) {
    const Colors& c = colors();
    // Indexes of the platform's colour constants, including those the API header does not name.
    const std::array<std::pair<int, Pixel>, 18> table{{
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
    }};
    for (const auto& [key, value] : table) {
        if (key == index) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace plat::draw::classic
