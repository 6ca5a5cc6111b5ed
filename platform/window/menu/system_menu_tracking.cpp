#include "platform/api/functions.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/menu/menu_registry.h"
#include "platform/window/menu/popup_menu.h"
#include "platform/window/window.h"
#include "platform/window/window_services.h"

// The desktop's way into the system menu: opening it from the caption, Alt+Space or a right
// click.

namespace plat::window::menu {
namespace {

// Under the caption's icon, where the keyboard opens the menu.
POINT below_icon(const Window& target) {
    const PixelRect rect = target.services().screen_rect(target.handle());
    const FrameLayout layout =
        FrameMetrics::layout(rect.width, rect.height, target.style(), target.ex_style());
    return POINT{rect.x + layout.icon.x, rect.y + layout.caption.y + layout.caption.height};
}

}  // namespace

void MenuRegistry::track_system_menu(HWND window, const SystemMenuStart& start) {
    const HMENU handle = system_menu(window);
    if (!handle) {
        return;
    }
    refresh_system_menu(window);
    const Window* target = window_from(window);
    PopupRequest request;
    request.owner = window;
    request.items = get(handle)->items();
    request.keyboard = start.how == SystemMenuHow::Keyboard;
    request.at = request.keyboard ? below_icon(*target) : start.point;
    request.initial_key = start.initial_key;
    WindowServices& services = target->services();
    const std::optional<UINT> chosen = PopupMenu::run(request);
    if (!chosen || !IsWindow(window)) {
        return;
    }
    // The cursor position is given for a choice by mouse, as the platform does; 0 otherwise.
    LPARAM where = 0;
    if (!request.keyboard) {
        const POINT cursor = services.cursor();
        where = MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y));
    }
    SendMessage(window, WM_SYSCOMMAND, *chosen, where);
}

}  // namespace plat::window::menu
