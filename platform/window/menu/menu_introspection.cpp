/*
 * Describes the open popup menu as plain values, combining the tracker's items and highlight with
 * the popup's screen geometry. The texts are converted to new UTF-8 strings, so the result does
 * not depend on the popup staying open.
 */
#include "platform/window/menu/menu_introspection.h"

#include "platform/text/unicode.h"
#include "platform/window/menu/popup_menu.h"

namespace plat::window::menu {

std::optional<std::vector<OpenMenuItem>> open_menu_items() {
    const PopupMenu* popup = PopupMenu::open();
    if (!popup) {
        return std::nullopt;
    }
    const std::vector<MenuItem>& items = popup->tracker().items();
    std::vector<OpenMenuItem> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        OpenMenuItem item;
        item.text = text::utf32_to_utf8(items[i].text);
        item.id = items[i].separator ? 0 : items[i].id;
        item.separator = items[i].separator;
        // A separator also counts as not enabled, so it is excluded here to keep it from being
        // reported as a greyed command.
        item.grayed = !items[i].separator && !items[i].enabled();
        item.highlighted = popup->tracker().hot() == i;
        item.screen_rect = popup->item_on_screen(i);
        out.push_back(std::move(item));
    }
    return out;
}

HWND open_menu_window() {
    const PopupMenu* popup = PopupMenu::open();
    return popup ? popup->window() : nullptr;
}

}  // namespace plat::window::menu
