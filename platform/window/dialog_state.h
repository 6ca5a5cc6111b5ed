#pragma once

#include <optional>
#include <vector>

#include "platform/api/types.h"
#include "platform/draw/font.h"
#include "platform/draw/surface.h"

namespace plat::window {

// What the dialog manager keeps for a dialog window beyond an ordinary window's state: the
// dialog procedure and its slots (DWLP_*), the default button, the control to give the focus back
// to on re-activation, and how the dialog ended.
struct DialogState {
    DLGPROC procedure = nullptr;
    LONG_PTR message_result = 0;  // DWLP_MSGRESULT.
    LONG_PTR user = 0;            // DWLP_USER.
    int default_id = 1;           // IDOK until DM_SETDEFID changes it.
    HWND saved_focus = nullptr;   // The last control of this dialog that had the focus.
    bool ended = false;
    INT_PTR result = 0;
    int base_width = 0;  // Dialog base units in pixels, from the dialog's font.
    int base_height = 0;
    PixelRect icon_area;  // Message boxes: where the icon is drawn.

    // What a change of scale lays the dialog out anew from (DialogRelayout): the template's font
    // (none: the platform's own face), and each item's rectangle in dialog units (x and y in the
    // rectangle's place, cx and cy as its size).
    std::optional<draw::FontRequest> font_request;
    // The template's client size in dialog units (cx and cy as the rectangle's size), and the
    // window size in pixels that it gave at the scale in effect (the creation's, then the last
    // relayout's): while the window keeps that size, a change of scale sizes it from the template
    // anew. None for a dialog that no template made (a message box).
    std::optional<PixelRect> client_units;
    PixelRect templated;
    struct Item {
        HWND window = nullptr;
        PixelRect units;
    };
    std::vector<Item> items;
};

}  // namespace plat::window
