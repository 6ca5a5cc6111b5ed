#include "platform/api/functions.h"
#include "platform/draw/classic/metrics.h"
#include "platform/window/desktop.h"
#include "platform/window/system_colors.h"

// State, geometry, focus, activation, capture and keys: the platform calls over the desktop.

using plat::window::Desktop;
using plat::window::Window;
using plat::window::window_from;

BOOL ShowWindow(HWND window, int command) {
    if (!window_from(window)) {
        return FALSE;
    }
    return Desktop::instance().show(window, command) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    return window_from(window) && Desktop::instance().is_shown(window) ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    Window* target = window_from(window);
    return target && target->is_minimized() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    if (!window_from(window)) {
        return FALSE;
    }
    return Desktop::instance().enable(
               window, enable ? plat::window::Input::Enabled : plat::window::Input::Disabled)
               ? TRUE
               : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    Window* target = window_from(window);
    return target && target->is_enabled() ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    if (!rect || !window_from(window)) {
        return FALSE;
    }
    *rect = plat::window::to_rect(Desktop::instance().screen_rect(window));
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    Window* target = window_from(window);
    if (!rect || !target) {
        return FALSE;
    }
    const plat::PixelRect client = target->client_area();
    *rect = RECT{0, 0, client.width, client.height};
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!window_from(window)) {
        return FALSE;
    }
    return Desktop::instance().move(
               window, {x, y, width, height},
               repaint ? plat::window::Repaint::Yes : plat::window::Repaint::No)
               ? TRUE
               : FALSE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!point || !window_from(window)) {
        return FALSE;
    }
    *point = Desktop::instance().client_to_screen(window, *point);
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (!point || !window_from(window)) {
        return FALSE;
    }
    *point = Desktop::instance().screen_to_client(window, *point);
    return TRUE;
}

BOOL SystemParametersWorkArea(HWND near_window, LPRECT rect) {
    Desktop* desktop = Desktop::current();
    if (!rect || !desktop) {
        return FALSE;
    }
    *rect = plat::window::to_rect(desktop->work_area_near(near_window));
    return TRUE;
}

int GetSystemMetrics(int index) {
    const auto& m = plat::draw::classic::metrics();
    Desktop* desktop = Desktop::current();
    switch (index) {
        case SM_CXSCREEN:
            return desktop ? desktop->driver().screen_bounds().width : 0;
        case SM_CYSCREEN:
            return desktop ? desktop->driver().screen_bounds().height : 0;
        case SM_CYCAPTION:
            return m.caption_height + 1;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return m.border_width;
        case SM_CXFIXEDFRAME:
        case SM_CYFIXEDFRAME:
            return m.frame_width;
        case SM_CXICON:
        case SM_CYICON:
            return m.icon;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return m.small_icon;
        case SM_CXSIZE:
            return m.caption_button_width;
        case SM_CYSIZE:
            return m.caption_button_height;
        case SM_CYMENU:
            return m.caption_height + 1;
        default:
            return 0;
    }
}

DWORD GetSysColor(int index) {
    // Without a desktop, the colours of a desktop that asks for no other scheme.
    const Desktop* desktop = Desktop::current();
    return plat::window::system_color(
        desktop ? desktop->colors()
                : plat::draw::classic::colors(plat::draw::classic::Scheme::Classic),
        index);
}

HWND SetFocus(HWND window) {
    Desktop* desktop = Desktop::current();
    if (!desktop || (window && !desktop->window(window))) {
        return nullptr;
    }
    return desktop->set_focus(window);
}

HWND GetFocus() {
    Desktop* const desktop = Desktop::current();
    return desktop ? desktop->focus() : nullptr;
}

HWND SetActiveWindow(HWND window) {
    if (!window_from(window)) {
        return nullptr;
    }
    return Desktop::instance().activate(window);
}

HWND GetActiveWindow() {
    Desktop* const desktop = Desktop::current();
    return desktop ? desktop->active() : nullptr;
}

BOOL SetForegroundWindow(HWND window) {
    if (!window_from(window)) {
        return FALSE;
    }
    Desktop::instance().activate(window);
    return Desktop::instance().active() == Desktop::instance().top_level_of(window) ? TRUE : FALSE;
}

HWND SetCapture(HWND window) {
    if (!window_from(window)) {
        return nullptr;
    }
    return Desktop::instance().set_capture(window);
}

BOOL ReleaseCapture() {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        return FALSE;
    }
    desktop->release_capture();
    return TRUE;
}

HWND GetCapture() {
    Desktop* const desktop = Desktop::current();
    return desktop ? desktop->capture() : nullptr;
}

short GetKeyState(int virtual_key) {
    Desktop* const desktop = Desktop::current();
    return desktop ? desktop->key_state(virtual_key) : 0;
}
