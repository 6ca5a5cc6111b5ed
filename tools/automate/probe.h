#pragma once

// What the automation runner reads of the running program: windows, texts, focus, geometry, the
// open menu and the help requests, through the platform's API and the window core's state.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/platform.h"

namespace plat::automate {

// A rectangle in screen pixels, as the runner prints it: "x y w h".
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct MenuEntry {
    std::string text;  // UTF-8, "&" marks and all; empty for a separator.
    bool separator = false;
    bool grayed = false;
    UINT id = 0;  // The command, when the open menu is the active window's system menu.
    ScreenRect rect;
};

class Probe {
public:
    HWND active() const;
    // The control of the active window with that identifier; 0 is the active window itself.
    // Null when there is none.
    HWND control(int id) const;
    std::string text(HWND window) const;  // UTF-8.
    // The identifier of the focused control, or nothing when the focus is on no control.
    std::optional<int> focus_id() const;
    // Visible top-level windows, topmost first; the open menu's popup is not one of them.
    std::vector<HWND> windows() const;
    bool enabled(HWND window) const;
    ScreenRect rect(HWND window) const;
    ScreenRect work_area() const;
    // The open popup menu's items, or nothing when no menu is open.
    std::optional<std::vector<MenuEntry>> menu() const;
    // The last help request as "help FILE COMMAND DATA" (FILE in UTF-8, DATA in hex), or nothing.
    std::optional<std::string> last_help_request() const;
    // The focused field's caret: true when drawn now, false in the blink's hidden phase; nothing
    // when the focus is not on a field.
    std::optional<bool> caret_shown() const;
    // A field's selection, start and end in characters; nothing when the window is no field.
    std::optional<std::pair<std::size_t, std::size_t>> selection(HWND window) const;
    // When the next timer is due on the display's clock; nothing when no timer is set.
    std::optional<std::chrono::milliseconds> next_timer_due() const;

    // Screen points of the active window's caption icon and close button (their centres).
    std::optional<POINT> caption_icon() const;
    std::optional<POINT> close_button() const;
};

POINT centre(const ScreenRect& rect);

}  // namespace plat::automate
