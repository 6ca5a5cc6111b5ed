#pragma once

#include "platform/api/types.h"

// What the window core needs of the menus (platform/window/menu/), which implement these.
namespace plat::window::menu {

// How a system-menu popup starts.
enum class TrackHow {
    Mouse,     // At `point` (screen pixels), tracked with the mouse; the keyboard works too.
    Keyboard,  // Under the window's icon, first item highlighted.
};

struct TrackStart {
    TrackHow how = TrackHow::Keyboard;
    POINT point{0, 0};
    // An access key to apply at once (Alt+Space then a letter arriving as one request), or 0.
    char32_t initial_key = 0;
};

// Runs the window's system menu as a modal popup and, when an item is chosen, sends the window
// WM_SYSCOMMAND with the item's command (unchanged, low four bits included). Returns when the
// popup closes.
void track_system_menu(HWND window, const TrackStart& start);

}  // namespace plat::window::menu
