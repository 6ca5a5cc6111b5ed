#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/api/types.h"
#include "platform/draw/surface.h"

namespace plat::window::menu {

// One item of the popup menu that is open now, as a user sees it.
struct OpenMenuItem {
    std::string text;  // UTF-8, as the program gave it: "&" marks, a tab before the shortcut.
    UINT id = 0;       // The command it sends; 0 for a separator.
    bool separator = false;
    bool grayed = false;
    bool highlighted = false;
    PixelRect screen_rect;  // Where to point to choose it.
};

// The items of the open popup menu, in order; none when no menu is open.
std::optional<std::vector<OpenMenuItem>> open_menu_items();

// The open popup's window, or null.
HWND open_menu_window();

}  // namespace plat::window::menu
