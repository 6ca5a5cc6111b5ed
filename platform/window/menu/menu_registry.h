#pragma once

#include <utility>
#include <vector>

#include "platform/api/types.h"
#include "platform/window/desktop_extension.h"
#include "platform/window/desktop_observer.h"
#include "platform/window/handle_table.h"
#include "platform/window/menu/menu.h"
#include "platform/window/system_menu_runner.h"

namespace plat::window::menu {

class PopupMenu;

// The menus of a desktop behind HMENU handles, which menu is each window's own copy of the
// system menu, and the popup open now. Each desktop has its own, which goes with it; the desktop
// runs its windows' system menus through it.
class MenuRegistry : public DesktopExtension, public DesktopObserver, public SystemMenuRunner {
public:
    // The registry of the desktop that `window` lives on, or null for a stale handle.
    static MenuRegistry* of(HWND window);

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
    void track_system_menu(HWND window, const SystemMenuStart& start) override;

    // The popup open on this desktop now, or null: one at a time.
    PopupMenu* open_popup() const { return open_popup_; }
    void set_open_popup(PopupMenu* popup) { open_popup_ = popup; }

private:
    HandleTable<Menu, HMENU> menus_;
    std::vector<std::pair<HWND, HMENU>> system_menus_;
    PopupMenu* open_popup_ = nullptr;
};

}  // namespace plat::window::menu
