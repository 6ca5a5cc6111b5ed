#include "platform/api/functions.h"
#include "platform/window/desktop.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/menu/menu_registry.h"
#include "platform/window/menu/popup_menu.h"
#include "platform/window/menu_services.h"

// The window core's way into the system menu: opening it from the caption, Alt+Space or a
// right click, and dropping a window's copy when the window goes.

namespace plat::window::menu {
namespace {

// Under the caption's icon, where the keyboard opens the menu.
POINT below_icon(HWND window) {
    Desktop& desktop = Desktop::instance();
    const Window* target = desktop.window(window);
    const PixelRect rect = desktop.screen_rect(window);
    const FrameLayout layout =
        FrameMetrics::layout(rect.width, rect.height, target->style(), target->ex_style());
    return POINT{rect.x + layout.icon.x, rect.y + layout.caption.y + layout.caption.height};
}

}  // namespace

void track_system_menu(HWND window, const TrackStart& start) {
    MenuRegistry& registry = Desktop::instance().extension<MenuRegistry>();
    const HMENU handle = registry.system_menu(window);
    if (!handle) {
        return;
    }
    registry.refresh_system_menu(window);
    PopupRequest request;
    request.owner = window;
    request.items = registry.get(handle)->items();
    request.keyboard = start.how == TrackHow::Keyboard;
    request.at = request.keyboard ? below_icon(window) : start.point;
    request.initial_key = start.initial_key;
    const std::optional<UINT> chosen = PopupMenu::run(request);
    if (!chosen || !IsWindow(window)) {
        return;
    }
    // The cursor position is given for a choice by mouse, as the platform does; 0 otherwise.
    LPARAM where = 0;
    if (!request.keyboard) {
        const POINT cursor = Desktop::instance().cursor();
        where = MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y));
    }
    SendMessage(window, WM_SYSCOMMAND, *chosen, where);
}

}  // namespace plat::window::menu
