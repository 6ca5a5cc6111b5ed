#include "platform/window/introspection.h"

#include "platform/api/functions.h"

#include "platform/driver/headless/headless_driver.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"

namespace plat::window::introspection {
namespace {

Desktop* desktop() {
    return Desktop::exists() ? &Desktop::instance() : nullptr;
}

}  // namespace

HWND active_window() {
    return desktop() ? desktop()->active() : nullptr;
}

std::string caption(HWND window) {
    return text(window);
}

std::vector<HWND> visible_windows() {
    std::vector<HWND> out;
    if (!desktop()) {
        return out;
    }
    for (HWND top : desktop()->top_levels()) {
        if (desktop()->window(top)->is_visible()) {
            out.push_back(top);
        }
    }
    return out;
}

HWND control(HWND window, int id) {
    return GetDlgItem(window, id);
}

std::string text(HWND window) {
    Window* target = window_from(window);
    return target ? text::utf32_to_utf8(target->text()) : std::string();
}

HWND focus() {
    return desktop() ? desktop()->focus() : nullptr;
}

std::optional<int> focus_id() {
    Window* focused = window_from(focus());
    if (!focused || !focused->is_child()) {
        return std::nullopt;
    }
    return focused->id();
}

draw::PixelRect screen_rect(HWND window) {
    return window_from(window) ? desktop()->screen_rect(window) : draw::PixelRect{};
}

draw::PixelRect client_screen_rect(HWND window) {
    Window* target = window_from(window);
    if (!target) {
        return {};
    }
    const POINT origin = desktop()->client_to_screen(window, POINT{0, 0});
    const draw::PixelRect client = target->client_area();
    return {origin.x, origin.y, client.width, client.height};
}

draw::PixelRect work_area() {
    return desktop() ? desktop()->work_area_near(active_window()) : draw::PixelRect{};
}

bool is_enabled(HWND window) {
    return window_from(window) && desktop()->accepts_input(window);
}

bool is_visible(HWND window) {
    return window_from(window) && desktop()->is_shown(window);
}

bool is_minimized(HWND window) {
    Window* top = window_from(desktop() ? desktop()->top_level_of(window) : nullptr);
    return top && top->is_minimized();
}

Result<std::size_t> save_screenshot(const std::string& path) {
    auto* headless =
        desktop() ? dynamic_cast<driver::HeadlessDriver*>(&desktop()->driver()) : nullptr;
    if (!headless) {
        return Error{"screenshots need the headless display"};
    }
    desktop()->present_pending();
    return headless->save_screenshot(path);
}

const std::vector<HelpRequest>& help_requests() {
    return HelpLog::requests();
}

}  // namespace plat::window::introspection
