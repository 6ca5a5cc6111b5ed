#include "platform/draw/classic/colors.h"

#include <algorithm>
#include <cmath>

namespace plat::draw::classic {
namespace {

// The classic grey look.
constexpr Colors kClassic{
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

// Black on white: every face white, every line and text black; greyed text dark red, the
// selection and the active caption black with white text.
constexpr Colors kHighContrastLight{
    .face = 0xFFFFFFFFu,
    .highlight = 0xFF000000u,
    .light = 0xFFFFFFFFu,
    .shadow = 0xFF000000u,
    .dark_shadow = 0xFF000000u,
    .window = 0xFFFFFFFFu,
    .window_text = 0xFF000000u,
    .button_text = 0xFF000000u,
    .gray_text = 0xFF600000u,
    .selection = 0xFF000000u,
    .selection_text = 0xFFFFFFFFu,
    .active_caption = 0xFF000000u,
    .active_caption_end = 0xFF000000u,
    .inactive_caption = 0xFFFFFFFFu,
    .inactive_caption_end = 0xFFFFFFFFu,
    .caption_text = 0xFFFFFFFFu,
    .inactive_caption_text = 0xFF000000u,
    .menu = 0xFFFFFFFFu,
    .menu_text = 0xFF000000u,
    .embossed_gray = false,
};

// White on black: every face black, every line and text white; greyed text green, the selection
// and the active caption cyan with black text.
constexpr Colors kHighContrastDark{
    .face = 0xFF000000u,
    .highlight = 0xFFFFFFFFu,
    .light = 0xFF000000u,
    .shadow = 0xFFFFFFFFu,
    .dark_shadow = 0xFFFFFFFFu,
    .window = 0xFF000000u,
    .window_text = 0xFFFFFFFFu,
    .button_text = 0xFFFFFFFFu,
    .gray_text = 0xFF3FF23Fu,
    .selection = 0xFF1AEBFFu,
    .selection_text = 0xFF000000u,
    .active_caption = 0xFF1AEBFFu,
    .active_caption_end = 0xFF1AEBFFu,
    .inactive_caption = 0xFF000000u,
    .inactive_caption_end = 0xFF000000u,
    .caption_text = 0xFF000000u,
    .inactive_caption_text = 0xFFFFFFFFu,
    .menu = 0xFF000000u,
    .menu_text = 0xFFFFFFFFu,
    .embossed_gray = false,
};

// The relative luminance of one 8-bit sRGB channel, linearised.
double linear(Pixel p, int shift) {
    const double v = static_cast<double>((p >> shift) & 0xFFu) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(Pixel p) {
    return 0.2126 * linear(p, 16) + 0.7152 * linear(p, 8) + 0.0722 * linear(p, 0);
}

}  // namespace

const Colors& colors(Scheme scheme) {
    switch (scheme) {
        case Scheme::HighContrastLight:
            return kHighContrastLight;
        case Scheme::HighContrastDark:
            return kHighContrastDark;
        case Scheme::Classic:
            break;
    }
    return kClassic;
}

double contrast_ratio(Pixel a, Pixel b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace plat::draw::classic
