/*
 * Lays out, hit-tests and paints a popup menu. compute_menu_layout measures the items and yields
 * rectangles in menu coordinates; menu_item_at and paint_menu both work from that layout, so what
 * is hit matches what is drawn. The layout has to be computed again when the items, the font or
 * the display scale change, since painting does not measure the columns anew.
 */
#include "platform/draw/classic/menu.h"

#include <algorithm>

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/edge.h"
#include "platform/draw/classic/label.h"
#include "platform/draw/classic/metrics.h"
#include "platform/draw/display_scale.h"

namespace plat::draw::classic {
namespace {

// The menu's raised border: the two-pixel edge and one pixel of face inside it.
int border() {
    return metrics().edge + scaled(1);
}

// Both parts are views into the item's text and hold only as long as it does.
struct SplitText {
    std::u32string_view label;
    std::u32string_view shortcut;
};

// Splits at the first tab only, so a later tab stays in the shortcut. Without a tab the shortcut
// is empty, which layout and painting take as none.
SplitText split_at_tab(std::u32string_view text) {
    const std::size_t tab = text.find(U'\t');
    if (tab == std::u32string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// At scale 1 a font 12 high gives 18, and one 16 high gives 22.
int item_height(const Font& font, const MenuItemLook& item) {
    return item.kind == MenuItemKind::Separator ? metrics().menu_separator_height
                                                : std::max(font.height() + scaled(6), scaled(18));
}

void draw_check(Canvas& canvas, int x, int y, Pixel color) {
    // A small tick, seven pixels wide and three pixels thick.
    for (int i = 0; i < 7; ++i) {
        // The tops run 2, 3, 4, 3, 2, 1, 0: down to the third column, then up to the right.
        const int top = i < 3 ? 2 + i : 6 - i;
        canvas.vline(x + i, y + top, 3, color);
    }
}

void paint_item(Canvas& canvas, const MenuLayout& layout, const MenuLook& look, std::size_t index) {
    const Colors& c = look.colors;
    const MenuItemLook& item = look.items[index];
    const PixelRect rect = layout.items[index];
    if (item.kind == MenuItemKind::Separator) {
        // The etched line takes the two middle rows: with a height of 9, rows 3 and 4 of the item.
        const int y = rect.y + rect.height / 2 - 1;
        canvas.hline(rect.x + 1, y, rect.width - 2, c.shadow);
        canvas.hline(rect.x + 1, y + 1, rect.width - 2, c.highlight);
        return;
    }
    // The index is cast to int so that a highlighted value of -1 matches no item.
    const bool lit = static_cast<int>(index) == look.highlighted;
    const bool grayed = item.state == MenuItemState::Grayed;
    canvas.fill(rect, lit ? c.selection : c.menu);
    const Pixel ink = lit ? (grayed ? c.gray_text : c.selection_text) : c.menu_text;
    const SplitText text = split_at_tab(item.text);
    const PrefixedText label = strip_prefix(text.label, look.prefix);
    // Literal keeps any "&" in the shortcut, matching compute_menu_layout, which measures that
    // part unstripped.
    const PrefixedText shortcut = strip_prefix(text.shortcut, PrefixMode::Literal);
    const int y = rect.y + (rect.height - look.font.height()) / 2;
    const auto draw = [&](int x, const PrefixedText& t) {
        // Embossing is left out under the bar, where greyed text is drawn flat in the ink chosen
        // above.
        if (grayed && !lit) {
            draw_embossed_label(canvas, look.font, x, y, label_of(t), c);
        } else {
            draw_label(canvas, look.font, x, y, label_of(t), ink);
        }
    };
    draw(rect.x + layout.label_x, label);
    if (!shortcut.shown.empty()) {
        draw(rect.x + layout.shortcut_x, shortcut);
    }
    if (item.checked) {
        draw_check(canvas, rect.x + scaled(5), rect.y + (rect.height - 9) / 2, ink);
    }
}

}  // namespace

// The first pass finds the widest label and shortcut, the second stacks full-width items inside
// the border. At scale 1, a label of 60 and a shortcut of 40 put the shortcuts at 18 + 60 + 18 =
// 96 and make items 96 + 40 + 18 = 154 wide, the menu 160 with its border of 3 on each side.
MenuLayout compute_menu_layout(const Font& font, std::span<const MenuItemLook> items) {
    const int margin = scaled(18);  // The check-mark column and the column at the right.
    const int gap = scaled(18);     // Between a label and its shortcut text.
    int label_width = 0;
    int shortcut_width = 0;
    for (const MenuItemLook& item : items) {
        if (item.kind == MenuItemKind::Separator) {
            continue;
        }
        const SplitText text = split_at_tab(item.text);
        label_width = std::max(label_width,
                               font.text_width(strip_prefix(text.label, PrefixMode::Hide).shown));
        shortcut_width = std::max(shortcut_width, font.text_width(text.shortcut));
    }
    MenuLayout layout;
    layout.label_x = margin;
    layout.shortcut_x = margin + label_width + gap;
    // The gap counts only when some item has a shortcut.
    const int inner_width =
        margin + label_width + (shortcut_width > 0 ? gap + shortcut_width : 0) + margin;
    int y = border();
    for (const MenuItemLook& item : items) {
        const int height = item_height(font, item);
        layout.items.push_back(PixelRect{border(), y, inner_width, height});
        y += height;
    }
    layout.width = inner_width + 2 * border();
    layout.height = y + border();
    return layout;
}

int menu_item_at(const MenuLayout& layout, int x, int y) {
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        if (contains(layout.items[i], x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void paint_menu(Canvas& canvas, int x, int y, const MenuLayout& layout, const MenuLook& look) {
    Canvas menu = canvas.sub(PixelRect{x, y, layout.width, layout.height});
    const PixelRect whole{0, 0, layout.width, layout.height};
    menu.fill(whole, look.colors.menu);
    paint_edge(menu, whole, Edge::WindowFrame, look.colors);
    // The shorter of the two lists bounds the loop, as paint_item indexes both.
    const std::size_t count = std::min(look.items.size(), layout.items.size());
    for (std::size_t i = 0; i < count; ++i) {
        paint_item(menu, layout, look, i);
    }
}

}  // namespace plat::draw::classic
