#pragma once

#include "platform/api/types.h"

namespace plat::window {

// How a system-menu popup starts.
enum class SystemMenuHow {
    Mouse,     // At `point` (screen pixels), tracked with the mouse; the keyboard works too.
    Keyboard,  // Under the window's icon, first item highlighted.
};

struct SystemMenuStart {
    SystemMenuHow how = SystemMenuHow::Keyboard;
    POINT point{0, 0};
    // An access key to apply at once (Alt+Space then a letter arriving as one request), or 0.
    char32_t initial_key = 0;
};

// The layer that shows system menus (the menus), as the default processing of a window asks for
// one. The core defines it and calls it; the desktop's assembly registers the implementation. A
// desktop without one shows no system menu.
class SystemMenuRunner {
public:
    virtual ~SystemMenuRunner() = default;
    // Runs the window's system menu as a modal popup and, when an item is chosen, sends the
    // window WM_SYSCOMMAND with the item's command (unchanged, low four bits included). Returns
    // when the popup closes.
    virtual void track_system_menu(HWND window, const SystemMenuStart& start) = 0;
};

}  // namespace plat::window
