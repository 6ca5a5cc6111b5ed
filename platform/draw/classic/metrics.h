#pragma once

namespace plat::draw::classic {

// Sizes of the classic look's parts in pixels, at the scale in effect (96 dots per inch times that
// scale; all values below are the 96 dpi ones times it, rounded).
struct Metrics {
    int caption_height;         // 18: the caption bar, without the line below it.
    int frame_width;            // 3: a modal (dialog) frame on each side.
    int border_width;           // 1: a thin border (WS_BORDER without a caption).
    int caption_button_width;   // 16: each of minimise, maximise and close.
    int caption_button_height;  // 14.
    int small_icon;             // 16: the caption's icon and the task bar's small icon.
    int icon;                   // 32: the standard icon size (message boxes, static icons).
    int edge;                   // 2: a 3D edge (sunken edit field, raised button).
    int menu_separator_height;  // 9 (at 96 dpi): a separator item.
};

// The metrics at the scale in effect (display_scale()), computed once for each scale.
const Metrics& metrics();

}  // namespace plat::draw::classic
