#include "platform/api/functions.h"
#include "platform/window/menu_services.h"

// Stand-ins used only while the menu code is not built into the window library: there is no
// system menu, so nothing opens and every menu call fails as the API documents.

namespace plat::window::menu {

void track_system_menu(HWND, const TrackStart&) {}
void forget_window(HWND) {}

}  // namespace plat::window::menu

HMENU GetSystemMenu(HWND, BOOL) {
    return nullptr;
}
BOOL AppendMenu(HMENU, UINT, UINT_PTR, LPCSTR) {
    return FALSE;
}
int GetMenuItemCount(HMENU) {
    return -1;
}
UINT GetMenuItemID(HMENU, int) {
    return static_cast<UINT>(-1);
}
int GetMenuString(HMENU, UINT, LPSTR, int, UINT) {
    return 0;
}
UINT GetMenuState(HMENU, UINT, UINT) {
    return static_cast<UINT>(-1);
}
BOOL EnableMenuItem(HMENU, UINT, UINT) {
    return FALSE;
}
BOOL TrackPopupMenu(HMENU, UINT, int, int, int, HWND, LPCRECT) {
    return FALSE;
}
