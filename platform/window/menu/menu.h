#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/types.h"

namespace plat::window::menu {

// One entry of a menu. The text is Unicode; "&x" marks x as the access key ("&&" is a literal
// ampersand) and a tab separates the shortcut shown at the right ("閉じる(&C)\tAlt+F4").
struct MenuItem {
    UINT id = 0;
    std::u32string text;
    bool separator = false;
    // MF_GRAYED and MF_DISABLED bits as set; either one makes the item unchoosable.
    UINT state = 0;

    bool enabled() const;
};

// Where an item is found: by its command identifier or by its position (the MF_BYPOSITION bit
// of the menu calls' flags).
enum class ItemLookup { ByCommand, ByPosition };

// A menu: an ordered list of items. The menu calls address items by identifier or position;
// an item that no lookup finds is reported as absent, never guessed.
class Menu {
public:
    const std::vector<MenuItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

    void append(MenuItem item) { items_.push_back(std::move(item)); }
    std::optional<std::size_t> find(UINT item, ItemLookup lookup) const;
    MenuItem* item(UINT item, ItemLookup lookup);
    const MenuItem* item(UINT item, ItemLookup lookup) const;

private:
    std::vector<MenuItem> items_;
};

}  // namespace plat::window::menu
