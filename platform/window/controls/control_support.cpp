/*
 * Lets controls reach their window and its services by handle. Each call that takes a handle looks
 * it up afresh, so one made after a notification destroyed the control does nothing or returns an
 * empty result.
 */
#include "platform/window/controls/control_support.h"

#include "platform/api/functions.h"

namespace plat::window::controls {

void ControlSupport::notify_parent(HWND control, WORD code) {
    const Window* window = window_from(control);
    if (!window || !window->parent()) {
        return;
    }
    const HWND parent = window->parent();
    const auto id = static_cast<WORD>(window->id());
    // The parent and identifier are read before sending, since the handler may destroy the
    // control. With id 5 and BN_CLICKED (0), wParam is 5.
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

std::shared_ptr<const draw::Font> ControlSupport::font_of(HWND control) {
    const Window* window = window_from(control);
    if (!window) {
        return nullptr;
    }
    return window->font() ? window->font() : window->services().ui_font();
}

void ControlSupport::invalidate(HWND control, bool erase) {
    if (const Window* window = window_from(control)) {
        window->services().invalidate(control, erase);
    }
}

void ControlSupport::set_timer(HWND control, UINT_PTR id, std::chrono::milliseconds period) {
    if (const Window* window = window_from(control)) {
        window->services().set_timer(control, id, period);
    }
}

void ControlSupport::kill_timer(HWND control, UINT_PTR id) {
    if (const Window* window = window_from(control)) {
        window->services().kill_timer(control, id);
    }
}

void ControlSupport::set_capture(HWND control) {
    if (const Window* window = window_from(control)) {
        window->services().set_capture(control);
    }
}

void ControlSupport::release_capture(HWND control) {
    // The service's release names no window, so without this check a control could drop another
    // window's capture.
    if (has_capture(control)) {
        window_from(control)->services().release_capture();
    }
}

bool ControlSupport::has_capture(HWND control) {
    const Window* window = window_from(control);
    return window && window->services().capture() == control;
}

PixelRect ControlSupport::client_rect(HWND control) {
    const Window* window = window_from(control);
    if (!window) {
        return {};
    }
    const PixelRect client = window->client_area();
    // The position is dropped to match mouse points: a client area at (10, 20) sized 80 by 25
    // gives (0, 0, 80, 25).
    return PixelRect{0, 0, client.width, client.height};
}

bool ControlSupport::key_down(int virtual_key) {
    // The high bit means the key is down; the low bit is the toggle state and must not count.
    return (GetKeyState(virtual_key) & 0x8000) != 0;
}

bool ControlSupport::looks_enabled(HWND control) {
    const Window* target = window_from(control);
    return target && target->is_enabled();
}

}  // namespace plat::window::controls
