/*
 * Carries out the window services by passing calls on to the desktop, its driver, its timers and
 * its icons, and keeps no state of its own. Some calls do more on the way: the caret is moved into
 * top-level coordinates, timer periods are brought into range, and several calls that name a
 * window no longer in the desktop's table are dropped.
 */
#include "platform/window/desktop_services.h"

#include <algorithm>

#include "platform/api/constants.h"
#include "platform/window/desktop.h"

namespace plat::window {

std::string DesktopServices::clipboard_text() const {
    return desktop_.driver().clipboard_text();
}

void DesktopServices::set_clipboard_text(const std::string& utf8) {
    desktop_.driver().set_clipboard_text(utf8);
}

std::string DesktopServices::primary_selection_text() const {
    return desktop_.driver().primary_selection_text();
}

void DesktopServices::set_primary_selection_text(const std::string& utf8) {
    desktop_.driver().set_primary_selection_text(utf8);
}

void DesktopServices::start_text_input(HWND window, PixelRect caret) {
    // The driver places the input method's window by the caret on the top-level window's image.
    const Window* top = desktop_.window(desktop_.top_level_of(window));
    // This test also stands in for one on the window itself, which is looked up and used below
    // without a check.
    if (!top) {
        return;
    }
    const POINT offset = desktop_.offset_in_top_level(window);
    const PixelRect client = desktop_.window(window)->client_area();
    // The caret arrives in the window's client coordinates. With x 5, a window 40 from the left of
    // the image and a client offset of 3, it becomes 48.
    caret.x += offset.x + client.x;
    caret.y += offset.y + client.y;
    desktop_.driver().start_text_input(top->native_window(), caret);
}

void DesktopServices::stop_text_input() {
    desktop_.driver().stop_text_input();
}

void DesktopServices::invalidate(HWND window, bool erase) {
    if (desktop_.window(window)) {
        // The null area stands for the whole client area, which takes the overlapping children
        // with it.
        desktop_.invalidate(window, nullptr, erase ? Erase::Yes : Erase::No);
    }
}

void DesktopServices::set_timer(HWND window, UINT_PTR id, std::chrono::milliseconds period) {
    if (!desktop_.window(window)) {
        return;
    }
    // Zero, negative and very short periods rise to USER_TIMER_MINIMUM, and long ones stop at
    // USER_TIMER_MAXIMUM.
    const auto clamped = std::clamp<std::chrono::milliseconds::rep>(
        period.count(), USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    // Without a procedure, the timer's WM_TIMER carries an lParam of 0, so dispatching it reaches
    // the window procedure.
    desktop_.timers().set(window, id, std::chrono::milliseconds(clamped), nullptr, desktop_.now());
}

void DesktopServices::kill_timer(HWND window, UINT_PTR id) {
    desktop_.timers().kill(window, id);
}

std::chrono::milliseconds DesktopServices::caret_blink_time() const {
    return std::chrono::milliseconds(desktop_.caret_blink_time());
}

HWND DesktopServices::capture() const {
    return desktop_.capture();
}

void DesktopServices::set_capture(HWND window) {
    if (desktop_.window(window)) {
        desktop_.set_capture(window);
    }
}

void DesktopServices::release_capture() {
    desktop_.release_capture();
}

std::chrono::milliseconds DesktopServices::now() const {
    return desktop_.now();
}

const draw::classic::Colors& DesktopServices::colors() const {
    return desktop_.colors();
}

std::shared_ptr<const draw::Font> DesktopServices::ui_font() {
    return desktop_.ui_font();
}

const draw::Surface* DesktopServices::icon_image(HICON icon, int size) const {
    return desktop_.icons().image(icon, size);
}

bool DesktopServices::accepts_input(HWND window) const {
    return desktop_.accepts_input(window);
}

HWND DesktopServices::top_level_of(HWND window) const {
    return desktop_.top_level_of(window);
}

PixelRect DesktopServices::screen_rect(HWND window) const {
    return desktop_.screen_rect(window);
}

POINT DesktopServices::cursor() const {
    return desktop_.cursor();
}

DesktopExtension& DesktopServices::extension_of(std::type_index type, MakeExtension make) {
    return desktop_.extension_of(type, make);
}

}  // namespace plat::window
