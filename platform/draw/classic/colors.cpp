#include "platform/draw/classic/colors.h"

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

}  // namespace plat::draw::classic
