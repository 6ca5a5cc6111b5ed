#pragma once

#include <memory>

#include "platform/api/types.h"
#include "platform/draw/font.h"
#include "platform/draw/surface.h"

namespace plat::window::controls {

// Helpers that the three control classes share.
class ControlSupport {
public:
    // Tells the control's parent of an event: WM_COMMAND with the control's identifier and
    // `code` in wParam and the control's handle in lParam. Sent, so the parent has acted when
    // this returns; the control may have been destroyed by then.
    static void notify_parent(HWND control, WORD code);

    // The control's font: the one its dialog gave it, else the platform's own face.
    static std::shared_ptr<const draw::Font> font_of(HWND control);

    // The control's client rectangle, at (0, 0).
    static draw::PixelRect client_rect(HWND control);

    // Position of a mouse message's LPARAM, in client pixels.
    static POINT point_of(LPARAM lparam) {
        return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    }

    static bool key_down(int virtual_key);

    // Whether the control is drawn enabled: by its own state only. A disabled dialog (the owner
    // of a modal box) takes no input, but its controls keep their look; the dialog's caption
    // shows that it is inactive.
    static bool looks_enabled(HWND control);
};

}  // namespace plat::window::controls
