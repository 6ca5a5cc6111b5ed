#include "tools/automate/probe.h"

#include <cstdio>

#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/help_log.h"
#include "platform/window/menu/menu_introspection.h"

namespace plat::automate {
namespace {

ScreenRect to_screen_rect(const draw::PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// A point of the active window's frame layout, in screen pixels.
std::optional<POINT> frame_point(draw::PixelRect window::FrameLayout::*part) {
    window::Window* active = window::window_from(::GetActiveWindow());
    if (active == nullptr) {
        return std::nullopt;
    }
    const draw::PixelRect bounds = active->bounds();
    const window::FrameLayout layout = window::FrameMetrics::layout(
        bounds.width, bounds.height, active->style(), active->ex_style());
    const draw::PixelRect rect = layout.*part;
    if (is_empty(rect)) {
        return std::nullopt;
    }
    return POINT{bounds.x + rect.x + rect.width / 2, bounds.y + rect.y + rect.height / 2};
}

}  // namespace

POINT centre(const ScreenRect& rect) {
    return POINT{rect.x + rect.width / 2, rect.y + rect.height / 2};
}

HWND Probe::active() const {
    return ::GetActiveWindow();
}

HWND Probe::control(int id) const {
    HWND window = active();
    if (window == nullptr || id == 0) {
        return window;
    }
    return ::GetDlgItem(window, id);
}

std::string Probe::text(HWND hwnd) const {
    window::Window* found = window::window_from(hwnd);
    return found != nullptr ? text::utf32_to_utf8(found->text()) : std::string();
}

std::optional<int> Probe::focus_id() const {
    HWND focus = ::GetFocus();
    window::Window* found = window::window_from(focus);
    if (found == nullptr || !found->is_child()) {
        return std::nullopt;
    }
    return found->id();
}

std::vector<HWND> Probe::windows() const {
    window::Desktop& desktop = window::Desktop::instance();
    const HWND menu_window = window::menu::open_menu_window();
    std::vector<HWND> shown;
    for (HWND hwnd : desktop.top_levels()) {
        if (hwnd != menu_window && desktop.is_shown(hwnd)) {
            shown.push_back(hwnd);
        }
    }
    return shown;
}

bool Probe::enabled(HWND hwnd) const {
    return ::IsWindowEnabled(hwnd) != FALSE;
}

ScreenRect Probe::rect(HWND hwnd) const {
    return to_screen_rect(window::Desktop::instance().screen_rect(hwnd));
}

ScreenRect Probe::work_area() const {
    RECT area{};
    ::SystemParametersWorkArea(active(), &area);
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

std::optional<std::vector<MenuEntry>> Probe::menu() const {
    const auto items = window::menu::open_menu_items();
    if (!items) {
        return std::nullopt;
    }
    // The runner's programs open one kind of popup: the active window's system menu. Its
    // commands come from that menu, position by position.
    HMENU system_menu = ::GetSystemMenu(active(), FALSE);
    const bool ids_known = system_menu != nullptr &&
                           ::GetMenuItemCount(system_menu) == static_cast<int>(items->size());
    std::vector<MenuEntry> entries;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& item = (*items)[i];
        MenuEntry entry{item.text, item.separator, item.grayed, 0,
                        to_screen_rect(item.screen_rect)};
        if (ids_known) {
            entry.id = ::GetMenuItemID(system_menu, static_cast<int>(i));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::string> Probe::last_help_request() const {
    const auto& requests = window::HelpLog::requests();
    if (requests.empty()) {
        return std::nullopt;
    }
    const window::HelpRequest& last = requests.back();
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " %u 0x%llX", last.command,
                  static_cast<unsigned long long>(last.data));
    return "help " + text::utf32_to_utf8(text::from_cp932(last.file)) + numbers;
}

std::optional<POINT> Probe::caption_icon() const {
    return frame_point(&window::FrameLayout::icon);
}

std::optional<POINT> Probe::close_button() const {
    return frame_point(&window::FrameLayout::close);
}

}  // namespace plat::automate
