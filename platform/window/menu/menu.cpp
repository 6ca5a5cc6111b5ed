#include "platform/window/menu/menu.h"

#include "platform/api/constants.h"
#include "platform/draw/classic/prefix_text.h"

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

std::optional<char32_t> access_key_of(std::u32string_view text) {
    const char32_t key = draw::classic::access_key(text);
    if (key == 0) {
        return std::nullopt;
    }
    return fold_access_key(key);
}

char32_t fold_access_key(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c - U'A' + U'a';
    }
    // Full-width Latin letters match their ASCII forms, as an input method may type them.
    if (c >= U'\uFF21' && c <= U'\uFF3A') {
        return c - U'\uFF21' + U'a';
    }
    if (c >= U'\uFF41' && c <= U'\uFF5A') {
        return c - U'\uFF41' + U'a';
    }
    return c;
}

}  // namespace plat::window::menu
