/*
 * Answers questions about the running program's windows by turning handles into window objects or
 * asking the desktop, and hands back plain values such as UTF-8 text, screen rectangles and
 * points. Probe keeps no state, so an answer holds only for the moment of the call. A missing
 * active window, open menu or focused field comes back as null or nothing, which callers must test
 * before use.
 */
#include "tools/automate/probe.h"

#include <cstdio>

#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/controls/edit_control.h"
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
    // An empty rectangle means that this frame lacks the part, so there is no point to give.
    if (window::is_empty(rect)) {
        return std::nullopt;
    }
    // The part's position is relative to the window, so the window's own is added: a window at x
    // 100 with a part at x 4, 16 wide, gives 100 + 4 + 8 = 112.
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
    // A window without text and a handle without a window object both give an empty string.
    return found != nullptr ? text::utf32_to_utf8(found->text()) : std::string();
}

std::optional<int> Probe::focus_id() const {
    HWND focus = ::GetFocus();
    window::Window* found = window::window_from(focus);
    // Focus on a top-level window counts as no control.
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
    // RECT holds edges, not sizes: left 10 and right 110 give a width of 100.
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

std::optional<std::vector<MenuEntry>> Probe::menu() const {
    const auto items = window::menu::open_menu_items();
    if (!items) {
        return std::nullopt;
    }
    std::vector<MenuEntry> entries;
    for (const auto& item : *items) {
        // The fields are filled by position, so swapping the two flags in MenuEntry would compile
        // and exchange their meaning.
        entries.push_back(MenuEntry{item.text, item.separator, item.grayed, item.id,
                                    to_screen_rect(item.screen_rect)});
    }
    return entries;
}

std::optional<std::string> Probe::last_help_request() const {
    const auto& requests = window::HelpLog::requests();
    if (requests.empty()) {
        return std::nullopt;
    }
    const window::HelpRequest& last = requests.back();
    // The longest result is a blank, ten digits, " 0x", sixteen hex digits and the terminator, 31
    // characters in all with a 32-bit command.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " %u 0x%llX", last.command,
                  static_cast<unsigned long long>(last.data));
    return "help " + text::utf32_to_utf8(text::from_cp932(last.file)) + numbers;
}

std::optional<bool> Probe::caret_shown() const {
    const window::Window* focus = window::window_from(::GetFocus());
    // No focus and focus on another kind of window both end as a null field.
    const auto* field = focus ? focus->extra_as<window::controls::EditControl>() : nullptr;
    if (field == nullptr) {
        return std::nullopt;
    }
    return field->caret_shown();
}

std::optional<std::pair<std::size_t, std::size_t>> Probe::selection(HWND hwnd) const {
    const window::Window* found = window::window_from(hwnd);
    const auto* field = found ? found->extra_as<window::controls::EditControl>() : nullptr;
    if (field == nullptr) {
        return std::nullopt;
    }
    return std::pair{field->buffer().selection_start(), field->buffer().selection_end()};
}

std::optional<std::chrono::milliseconds> Probe::next_timer_due() const {
    // The predicate accepts each window, so the timers of all of them count.
    return window::Desktop::instance().timers().next_due([](HWND) { return true; });
}

std::optional<POINT> Probe::caption_icon() const {
    return frame_point(&window::FrameLayout::icon);
}

std::optional<POINT> Probe::close_button() const {
    return frame_point(&window::FrameLayout::close_button);
}

}  // namespace plat::automate
