#pragma once

#include <cassert>
#include <chrono>
#include <memory>

#include "platform/api/functions.h"
#include "platform/api/types.h"
#include "platform/draw/font.h"
#include "platform/draw/surface.h"
#include "platform/window/window.h"
#include "platform/window/window_services.h"

namespace plat::window::controls {

// Helpers that the three control classes share.
class ControlSupport {
public:
    // The state of a control of class `Control`, kept in its window's extra slot; null when the
    // window has none (before WM_NCCREATE) or belongs to another class.
    template <class Control>
    static Control* state_of(HWND window) {
        const Window* target = window_from(window);
        return target ? target->extra_as<Control>() : nullptr;
    }

    // What every control procedure does first: WM_NCCREATE gives the window a new `Control` as
    // its state; a message for a window without that state takes the default processing; every
    // other message goes to `handle` with the state.
    template <class Control>
    static LRESULT dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                            LRESULT (*handle)(HWND, Control&, UINT, WPARAM, LPARAM)) {
        if (message == WM_NCCREATE) {
            window_from(window)->set_extra(std::make_unique<Control>());
            return DefWindowProc(window, message, wparam, lparam);
        }
        Control* self = state_of<Control>(window);
        return self ? handle(window, *self, message, wparam, lparam)
                    : DefWindowProc(window, message, wparam, lparam);
    }

    // Tells the control's parent of an event: WM_COMMAND with the control's identifier and
    // `code` in wParam and the control's handle in lParam. Sent, so the parent has acted when
    // this returns; the control may have been destroyed by then.
    static void notify_parent(HWND control, WORD code);

    // What the control may ask of its desktop. Precondition: `control` is a live window (as it is
    // while its procedure handles a message, before anything it sends may destroy it).
    static WindowServices& services_of(HWND control) {
        const Window* window = window_from(control);
        assert(window && "a live control");
        return window->services();
    }

    // Through the control's services, as the platform's calls do it: nothing for a stale handle
    // (a control may be gone once a notification it sent returns).
    static void invalidate(HWND control, bool erase = false);
    static void set_timer(HWND control, UINT_PTR id, std::chrono::milliseconds period);
    static void kill_timer(HWND control, UINT_PTR id);
    static void set_capture(HWND control);
    // Lets the capture go when the control has it.
    static void release_capture(HWND control);
    static bool has_capture(HWND control);

    // The control's font: the one its dialog gave it, else the platform's own face.
    static std::shared_ptr<const draw::Font> font_of(HWND control);

    // The control's client rectangle, at (0, 0).
    static PixelRect client_rect(HWND control);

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
