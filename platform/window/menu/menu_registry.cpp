/*
 * Keeps each window's copy of the system menu: menus_ owns the Menu objects behind their handles,
 * and system_menus_ records which handle belongs to which window. A copy is built on first
 * request, refreshed in place, and dropped from both tables together.
 */
#include "platform/window/menu/menu_registry.h"

#include <algorithm>
#include <memory>

#include "platform/api/constants.h"
#include "platform/window/menu/system_menu.h"
#include "platform/window/window.h"
#include "platform/window/window_services.h"

namespace plat::window::menu {
namespace {

WindowMenuState state_of(const Window& window) {
    return WindowMenuState{window.style(), window.is_minimized(),
                           (window.style() & WS_MAXIMIZE) != 0};
}

}  // namespace

MenuRegistry* MenuRegistry::of(HWND window) {
    const Window* target = window_from(window);
    return target ? &target->services().extension<MenuRegistry>() : nullptr;
}

HMENU MenuRegistry::system_menu(HWND window) {
    const Window* target = window_from(window);
    if (!target || (target->style() & WS_SYSMENU) == 0) {
        return nullptr;
    }
    for (const auto& [owner, menu] : system_menus_) {
        if (owner == window) {
            return menu;
        }
    }
    // The same handle is returned on later calls until forget, so the program's changes to the
    // menu are kept.
    const HMENU menu = menus_.insert(std::make_unique<Menu>(make_system_menu(state_of(*target))));
    system_menus_.emplace_back(window, menu);
    return menu;
}

void MenuRegistry::forget(HWND window) {
    // Needs no Window lookup, so it also works for a handle that no longer resolves. The menu is
    // removed along with its entry, or it would stay in menus_ with nothing referring to it.
    std::erase_if(system_menus_, [this, window](const std::pair<HWND, HMENU>& entry) {
        if (entry.first != window) {
            return false;
        }
        menus_.remove(entry.second);
        return true;
    });
}

void MenuRegistry::refresh_system_menu(HWND window) {
    const Window* target = window_from(window);
    if (!target) {
        return;
    }
    // A window that never asked for its system menu has no entry, and nothing is created for it
    // here.
    for (const auto& [owner, menu] : system_menus_) {
        if (owner == window) {
            if (Menu* copy = menus_.get(menu)) {
                update_system_menu(*copy, state_of(*target));
            }
        }
    }
}

}  // namespace plat::window::menu
