/*
 * Implements the menu calls as thin functions over the MenuRegistry of the process's desktop. A
 * call resolves its HMENU through menu_of, finds the item by the lookup its flags ask for, and
 * converts text between code page 932 and the Unicode kept in the item. With no desktop menu_of
 * gives null, so callers fail just as they do for a handle that finds no menu. Changes are made in
 * place on the registry's menu.
 */
#include <cstring>
#include <string>

#include "platform/api/functions.h"
#include "platform/text/code_page_932.h"
#include "platform/window/desktop.h"
#include "platform/window/menu/menu_registry.h"
#include "platform/window/menu/popup_menu.h"

// The menu calls of the platform API. Narrow texts are code page 932; menus keep Unicode.
// Failures are the API's own: -1 counts and states, 0 or FALSE otherwise.

namespace {

using plat::window::menu::ItemLookup;
using plat::window::menu::Menu;
using plat::window::menu::MenuItem;
using plat::window::menu::MenuRegistry;

constexpr UINT kNoItem = static_cast<UINT>(-1);

// The registry of the desktop of the process, or null when there is none.
MenuRegistry* desktop_menus() {
    plat::window::Desktop* desktop = plat::window::Desktop::current();
    return desktop ? &desktop->extension<MenuRegistry>() : nullptr;
}

ItemLookup lookup_of(UINT flags) {
    // MF_BYCOMMAND is zero and cannot be tested for, so lookup by command is what the absence of
    // MF_BYPOSITION means.
    return (flags & MF_BYPOSITION) ? ItemLookup::ByPosition : ItemLookup::ByCommand;
}

Menu* menu_of(HMENU handle) {
    MenuRegistry* registry = desktop_menus();
    return registry ? registry->get(handle) : nullptr;
}

}  // namespace

HMENU GetSystemMenu(HWND window, BOOL revert) {
    MenuRegistry* registry = desktop_menus();
    if (!registry) {
        return nullptr;
    }
    // Reverting only drops the window's copy and returns null; the next call without revert builds
    // a fresh menu.
    if (revert) {
        registry->forget(window);
        return nullptr;
    }
    return registry->system_menu(window);
}

BOOL AppendMenu(HMENU handle, UINT flags, UINT_PTR id, LPCSTR text) {
    Menu* menu = menu_of(handle);
    // Submenus are not part of this platform's menus.
    if (!menu || (flags & MF_POPUP)) {
        return FALSE;
    }
    MenuItem item;
    // Only these state bits are stored; the separator flag becomes a field of its own, which
    // GetMenuState turns back into a bit.
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (flags & MF_SEPARATOR) {
        item.separator = true;
    } else {
        if (!text) {
            return FALSE;
        }
        item.id = static_cast<UINT>(id);
        item.text = plat::text::from_cp932(text);
    }
    menu->append(std::move(item));
    return TRUE;
}

int GetMenuItemCount(HMENU handle) {
    const Menu* menu = menu_of(handle);
    return menu ? static_cast<int>(menu->size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
    const Menu* menu = menu_of(handle);
    if (!menu || position < 0) {
        return kNoItem;
    }
    const MenuItem* item = menu->item(static_cast<UINT>(position), ItemLookup::ByPosition);
    if (!item) {
        return kNoItem;
    }
    // A separator gives 0, which keeps it distinct from the -1 of a position outside the menu.
    return item->separator ? 0 : item->id;
}

// Returns the byte count without the NUL; a null buffer asks for the full length. With max_count
// 6, five bytes are left for text, so the six-byte "閉じる" is cut to four bytes, two whole
// characters.
int GetMenuString(HMENU handle, UINT item_ref, LPSTR buffer, int max_count, UINT flags) {
    const Menu* menu = menu_of(handle);
    const MenuItem* item = menu ? menu->item(item_ref, lookup_of(flags)) : nullptr;
    if (!item) {
        return 0;
    }
    const std::string narrow = plat::text::to_cp932(item->text);
    if (!buffer) {
        return static_cast<int>(narrow.size());
    }
    if (max_count <= 0) {
        return 0;
    }
    // Room for the NUL; never half of a two-byte character.
    const std::size_t length =
        plat::text::cp932_fit(narrow, static_cast<std::size_t>(max_count) - 1);
    std::memcpy(buffer, narrow.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

UINT GetMenuState(HMENU handle, UINT item_ref, UINT flags) {
    const Menu* menu = menu_of(handle);
    const MenuItem* item = menu ? menu->item(item_ref, lookup_of(flags)) : nullptr;
    if (!item) {
        return kNoItem;
    }
    return item->state | (item->separator ? MF_SEPARATOR : 0);
}

BOOL EnableMenuItem(HMENU handle, UINT item_ref, UINT enable) {
    Menu* menu = menu_of(handle);
    MenuItem* item = menu ? menu->item(item_ref, lookup_of(enable)) : nullptr;
    if (!item) {
        return -1;
    }
    // The old bits are the return value, so 0 means the item was enabled, while -1 means no item
    // was found. Both bits are cleared before the new ones go in, which is how MF_ENABLED, being
    // zero, enables an item.
    const UINT previous = item->state & (MF_GRAYED | MF_DISABLED);
    item->state = (item->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    const Menu* menu = menu_of(handle);
    if (!menu || !IsWindow(owner)) {
        return FALSE;
    }
    plat::window::menu::PopupRequest request;
    request.owner = owner;
    request.items = menu->items();
    request.at = POINT{x, y};
    const std::optional<UINT> chosen = plat::window::menu::PopupMenu::run(request);
    // The choice is returned instead of sent, and 0 stands for a menu closed without one. An item
    // whose identifier is 0 cannot be told apart from that.
    if (flags & TPM_RETURNCMD) {
        return chosen ? static_cast<BOOL>(*chosen) : 0;
    }
    if (chosen) {
        // WM_COMMAND carries the identifier in the low word, and the zero high word marks a menu
        // as its source.
        SendMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(*chosen), 0), 0);
    }
    return TRUE;
}
