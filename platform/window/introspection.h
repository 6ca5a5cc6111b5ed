#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/api/types.h"
#include "platform/base/result.h"
#include "platform/draw/surface.h"
#include "platform/window/help_log.h"

// What the automation runner and the end-to-end tests read of the running program: the state a
// user could see, without going through the program's own calls. Texts are UTF-8. Every function
// is safe without a desktop (it reports nothing) and with stale handles.
namespace plat::window::introspection {

HWND active_window();
std::string caption(HWND window);
// Shown top-level windows (minimised ones included), topmost first.
std::vector<HWND> visible_windows();
// A control of a window by identifier, or null.
HWND control(HWND window, int id);
std::string text(HWND window);
HWND focus();
// The focused control's identifier, or nothing when the focus is on no control.
std::optional<int> focus_id();
draw::PixelRect screen_rect(HWND window);
draw::PixelRect client_screen_rect(HWND window);
draw::PixelRect work_area();
bool is_enabled(HWND window);
bool is_visible(HWND window);
bool is_minimized(HWND window);
// Writes the composed screen to a PNG file; fails when the display is not the headless one.
Result<std::size_t> save_screenshot(const std::string& path);
const std::vector<HelpRequest>& help_requests();

}  // namespace plat::window::introspection
