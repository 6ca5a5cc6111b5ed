#pragma once

#include <utility>
#include <vector>

#include "platform/api/types.h"
#include "platform/window/desktop_extension.h"
#include "platform/window/desktop_observer.h"
#include "platform/window/handle_table.h"
#include "platform/window/menu/menu.h"

namespace plat::window::menu {

// The menus of a desktop behind HMENU handles, and which menu is each window's own copy of the
// system menu. Each desktop has its own, which goes with it.
class MenuRegistry : public DesktopExtension, public DesktopObserver {
public:
    // The registry of the desktop of the process, or null when there is no desktop.
    static MenuRegistry* current();

    Menu* get(HMENU handle) const { return menus_.get(handle); }

    // The window's own system menu, made on the first request with its standard items greyed
    // for the window's style and state. Null for a window without WS_SYSMENU or a stale handle.
    HMENU system_menu(HWND window);
    // Drops the window's copy; the next request makes a fresh one.
    void forget(HWND window);
    // Greys or enables the standard items of the window's copy for its current style and state,
    // as the menu opens (the program's own changes to them last until then).
    void refresh_system_menu(HWND window);

    // A window's copy of the system menu goes with the window.
    void window_destroyed(HWND window) override { forget(window); }

private:
    HandleTable<Menu, HMENU> menus_;
    std::vector<std::pair<HWND, HMENU>> system_menus_;
};

}  // namespace plat::window::menu
