/*
 * Forwards menu operations to the platform by handle and keeps one object per handle in a table
 * that lasts for the whole program. The objects hold only the handle, so item text and state are
 * read afresh at each call.
 */
#include "platform/framework/menu.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/framework/narrow_string.h"

CMenu* CMenu::FromHandle(HMENU hMenu) {
    // Menu handles carry a generation, so each value names one menu for the whole program; a
    // program has a handful of menus, so the objects are simply kept.
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> objects;
    if (hMenu == nullptr) {
        return nullptr;
    }
    // The lookup inserts an empty slot for a new handle, and the reference lets the code below
    // fill it.
    std::unique_ptr<CMenu>& object = objects[hMenu];
    if (object == nullptr) {
        object = std::make_unique<CMenu>();
        object->m_hMenu = hMenu;
    }
    return object.get();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

int CMenu::GetMenuItemCount() const {
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    // One byte more for the NUL: a 5-byte text gets 6. With no text, the zeroed single byte makes
    // rString empty.
    std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    const int copied =
        ::GetMenuString(m_hMenu, nIDItem, buffer.data(), static_cast<int>(buffer.size()), nFlags);
    rString = buffer.data();
    return copied;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    // A missing item's -1 becomes 0xFFFFFFFF here.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
