/*
 * Implements item lookup for a menu: find turns an identifier or position into an index, and both
 * item overloads turn that into a pointer into items_, valid only until an append reallocates the
 * vector.
 */
#include "platform/window/menu/menu.h"

#include "platform/api/constants.h"

namespace plat::window::menu {

bool MenuItem::enabled() const {
    return !separator && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

std::optional<std::size_t> Menu::find(UINT item, ItemLookup lookup) const {
    if (lookup == ItemLookup::ByPosition) {
        if (item < items_.size()) {
            return item;
        }
        return std::nullopt;
    }
    // The first match wins when identifiers repeat. Separators are skipped, since their default id
    // of 0 would otherwise answer a search for command 0.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].separator && items_[i].id == item) {
            return i;
        }
    }
    return std::nullopt;
}

MenuItem* Menu::item(UINT item, ItemLookup lookup) {
    const std::optional<std::size_t> index = find(item, lookup);
    return index ? &items_[*index] : nullptr;
}

const MenuItem* Menu::item(UINT item, ItemLookup lookup) const {
    const std::optional<std::size_t> index = find(item, lookup);
    return index ? &items_[*index] : nullptr;
}

}  // namespace plat::window::menu
