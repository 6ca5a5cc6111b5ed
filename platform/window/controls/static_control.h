#pragma once

#include "platform/api/types.h"
#include "platform/window/window_extra.h"

namespace plat::window::controls {

// The window class "Static": a text on the dialog face (left, centred or right aligned, wrapped
// at words, clipped to the control, "&" marking the access key unless SS_NOPREFIX), or with
// SS_ICON an icon. An icon control's template text is the ordinal of an icon group of the
// module's resources; it shows the icon at the system icon size and resizes itself to it,
// keeping its top-left corner.
class StaticControl : public WindowExtra {
public:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

private:
    static StaticControl* of(HWND window);
    static LRESULT handle(HWND window, StaticControl& self, UINT message, WPARAM wparam,
                          LPARAM lparam);
    static LRESULT create(HWND window);
    static LRESULT set_icon(HWND window, HICON icon);
    static LRESULT paint(HWND window);

    HICON icon_ = nullptr;
};

}  // namespace plat::window::controls
