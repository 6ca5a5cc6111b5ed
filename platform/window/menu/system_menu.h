#pragma once

#include "platform/api/types.h"
#include "platform/window/menu/menu.h"

namespace plat::window::menu {

// What the standard items of a system menu depend on: the window's style bits and whether it is
// minimised or maximised.
struct WindowMenuState {
    DWORD style = 0;
    bool minimized = false;
    bool maximized = false;
};

// A new copy of the standard system menu (restore, move, size, minimise, maximise, a separator,
// close), each item greyed or enabled for `state`.
Menu make_system_menu(const WindowMenuState& state);

// Greys or enables the standard items of `menu` for the window's current style and state, as
// the menu is opened: restore only while minimised or maximised, size only with a sizing frame
// and in the normal state, minimise and maximise only with their boxes and when not already so,
// move except while maximised. Items that the program added are left as they are.
void update_system_menu(Menu& menu, const WindowMenuState& state);

}  // namespace plat::window::menu
