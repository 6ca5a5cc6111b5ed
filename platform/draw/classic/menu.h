#pragma once

#include <span>
#include <string_view>
#include <vector>
#include "platform/draw/classic/colors.h"

#include "platform/draw/canvas.h"
#include "platform/draw/classic/prefix_text.h"

namespace plat::draw::classic {

enum class MenuItemKind { String, Separator };
enum class MenuItemState { Enabled, Grayed };

// One item of a popup menu. A tab in the text splits it into the label (left) and the shortcut
// text (right-aligned in a second column), as "閉じる(&C)\tAlt+F4".
struct MenuItemLook {
    std::u32string_view text{};
    MenuItemKind kind = MenuItemKind::String;
    MenuItemState state = MenuItemState::Enabled;
    bool checked = false;
};

// Placement of a popup menu's items, in the menu's own coordinates ((0, 0) is its top-left).
struct MenuLayout {
    int width = 0;  // Whole menu, its 3D border included.
    int height = 0;
    std::vector<PixelRect> items;  // One per item, in order; separators included.
    int label_x = 0;               // Where labels start within an item.
    int shortcut_x = 0;            // Where the shortcut column starts within an item.
};

MenuLayout compute_menu_layout(const Font& font, std::span<const MenuItemLook> items);

// The index of the item at (x, y) in menu coordinates, or -1 when none (border, outside).
// Separators are reported as well; the caller decides they cannot be chosen.
int menu_item_at(const MenuLayout& layout, int x, int y);

struct MenuLook {
    const Font& font;
    const Colors& colors = classic::colors();  // The scheme to draw in.
    std::span<const MenuItemLook> items{};
    int highlighted = -1;  // The item under the highlight bar; -1 for none.
    PrefixMode prefix = PrefixMode::Underline;
};

// Paints the menu with its top-left corner at (x, y) of the canvas: raised border, items,
// separators (an etched line), greyed items embossed, the highlight bar (selection colours; a
// greyed item under the bar keeps grey text) and underlined access keys.
void paint_menu(Canvas& canvas, int x, int y, const MenuLayout& layout, const MenuLook& look);

}  // namespace plat::draw::classic
