#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/types.h"
#include "platform/base/result.h"
#include "platform/draw/surface.h"
#include "platform/driver/desktop_settings.h"
#include "platform/window/control_description.h"
#include "platform/window/help_log.h"
#include "platform/window/wait_hook.h"

// What the automation runner, the tests and the accessible tree read of the running program: the
// state a user could see, without going through the program's own calls. Texts are UTF-8,
// rectangles and points are in screen pixels. Every function is safe without a desktop (it
// reports nothing) and with stale handles.
namespace plat::window::introspection {

HWND active_window();
// What the window is and shows, as its class describes it (the one place that asks the class);
// nothing for a stale handle.
std::optional<ControlDescription> describe(HWND window,
                                           DescribeDetail detail = DescribeDetail::Summary);
// The window's text (a top-level window's caption).
std::string text(HWND window);
// Whether windows() counts the open popup menu's window among the top-level windows.
enum class OpenMenu {
    Excluded,  // The runner's view: open_menu_window() reports the menu.
    Included,  // The accessible tree's: the menu is a window of the application.
};

// Shown top-level windows (minimised ones included), topmost first.
std::vector<HWND> windows(OpenMenu menu = OpenMenu::Excluded);
// The window's child windows in the window tree's order (a dialog's controls in its template's
// order), shown or not; nothing for a stale handle.
std::vector<HWND> children(HWND window);
// A control of a window by identifier; 0 names the window itself. Null when there is none.
HWND control(HWND window, int id);
HWND focus();
// The focused control's identifier, or nothing when the focus is on no control.
std::optional<int> focus_id();
PixelRect screen_rect(HWND window);
PixelRect client_screen_rect(HWND window);
// The work area of the screen that holds the active window (or the first screen).
PixelRect work_area();
bool is_enabled(HWND window);  // Takes input: enabled, and every ancestor too.
bool is_visible(HWND window);  // Shown, and every ancestor too.
bool is_minimized(HWND window);
// Whether the display puts top-level windows where the platform asks (a Wayland compositor
// places them itself).
bool display_places_windows();
// The desktop's settings that the windows follow now (contrast, text size, pointer); a desktop's
// defaults when there is no desktop.
driver::DesktopSettings desktop_settings();

// One item of the popup menu that is open now, as a user sees it.
struct OpenMenuItem {
    std::string text;  // UTF-8, as the program gave it: "&" marks, a tab before the shortcut.
    UINT id = 0;       // The command it sends; 0 for a separator.
    bool separator = false;
    bool grayed = false;
    bool highlighted = false;
    PixelRect screen_rect;  // Where to point to choose it.
};

// The open popup menu: its window (null when none is open) and its items in order (nothing when
// no menu is open), as the popup's window describes them.
HWND open_menu_window();
std::optional<std::vector<OpenMenuItem>> open_menu_items();

// The centres of the window's caption icon and close button, or nothing when it has none.
std::optional<POINT> caption_icon(HWND window);
std::optional<POINT> close_button(HWND window);

// Whether the focused field's caret is shown now (a blinking caret is hidden half the time), or
// nothing when the focus is on no field.
std::optional<bool> caret_shown();
// A field's selection as the characters it runs from and to, or nothing when the window is no
// field.
std::optional<std::pair<std::size_t, std::size_t>> selection(HWND field);
// When the earliest timer falls due, on the display's clock; nothing when no timer is set.
std::optional<std::chrono::milliseconds> next_timer_due();

const std::vector<HelpRequest>& help_requests();
// The last help request as "help FILE COMMAND DATA" (DATA in hex), or nothing.
std::optional<std::string> last_help_request();

// The screen as the display shows it, with every pending frame presented first. Fails where the
// display does not let a program read its screen.
Result<draw::Surface> screenshot();
// The same, written to a PNG file; gives the number of bytes written.
Result<std::size_t> save_screenshot(const std::string& path);

// The two calls by which work that shares the desktop's thread (its ThreadHooks: the
// screen-reader service) serves it; the only functions here that change anything.
//
// Takes the hooks off the desktop of the process when `hook` is its wait hook, so that work that
// ends before the desktop leaves nothing of itself behind.
void take_back_hooks(const WaitHook* hook);
// Wakes the desktop's display driver out of its wait. The one function that another thread may
// call, and only while the desktop's thread waits in the driver (so the desktop exists).
void wake_display();

}  // namespace plat::window::introspection
