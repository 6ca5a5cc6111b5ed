/*
 * Lays out and paints the calculator's system menu and checks both the rectangles and the pixels.
 * The fixture computes the layout once from kItems, and paint() draws that layout with a chosen
 * item highlighted. The tests name items by their index in kItems, so a change in that table's
 * order must be carried into the numbers below.
 */
#include "platform/draw/classic/menu.h"

#include <gtest/gtest.h>

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/label.h"
#include "tests/platform/draw/probe.h"

namespace plat::draw::classic::test {
namespace {

// The calculator's system menu: restore and maximise greyed, the About entry at the end.
const MenuItemLook kItems[] = {
    {.text = U"元のサイズに戻す(&R)", .state = MenuItemState::Grayed},
    {.text = U"移動(&M)"},
    {.text = U"最小化(&N)"},
    {.text = U"最大化(&X)", .state = MenuItemState::Grayed},
    {.kind = MenuItemKind::Separator},
    {.text = U"閉じる(&C)\tAlt+F4"},
    {.kind = MenuItemKind::Separator},
    {.text = U"バージョン情報 Quorvane(&A)..."},
};

class MenuPainting : public ::testing::Test {
protected:
    MenuPainting() : layout_(compute_menu_layout(draw::test::ui_font(), kItems)) {}

    // Paints the menu at (10, 10), which leaves a 10-pixel margin of background on all sides. A
    // highlighted index of -1 means no item.
    Surface paint(int highlighted) {
        Surface s(layout_.width + 20, layout_.height + 20, kBackground);
        Canvas canvas(s, PixelRect{0, 0, s.width, s.height}, 0, 0);
        paint_menu(
            canvas, 10, 10, layout_,
            MenuLook{.font = draw::test::ui_font(), .items = kItems, .highlighted = highlighted});
        return s;
    }

    // An item's rectangle on the surface.
    PixelRect item(int index) const {
        PixelRect r = layout_.items[index];
        r.x += 10;
        r.y += 10;
        return r;
    }

    static constexpr Pixel kBackground = 0xFF00FF00u;
    MenuLayout layout_;
};

TEST_F(MenuPainting, LayoutStacksItemsInsideTheBorder) {
    // A fatal check, because the lines below index the items directly.
    ASSERT_EQ(layout_.items.size(), std::size(kItems));
    // The border takes 3 pixels above the first item and 3 below the last.
    EXPECT_EQ(layout_.items[0].y, 3);
    for (std::size_t i = 1; i < layout_.items.size(); ++i) {
        EXPECT_EQ(layout_.items[i].y, layout_.items[i - 1].y + layout_.items[i - 1].height);
    }
    EXPECT_LT(layout_.items[4].height, layout_.items[1].height);
    EXPECT_EQ(layout_.height, layout_.items.back().y + layout_.items.back().height + 3);
    // The label is measured without its "&", which marks the access key and takes no room when
    // drawn.
    EXPECT_GE(layout_.width,
              layout_.label_x + draw::test::ui_font().text_width(U"バージョン情報 Quorvane(A)..."));
    // The tab in the item's text splits the label from the shortcut, which gets a column of its
    // own.
    EXPECT_GT(layout_.shortcut_x, layout_.label_x + draw::test::ui_font().text_width(U"閉じる(C)"));
    // Positions are relative to the menu, not to the surface. An x of 1 falls on the border and a
    // y past the height falls below the menu; both give -1.
    EXPECT_EQ(menu_item_at(layout_, 10, layout_.items[5].y + 2), 5);
    EXPECT_EQ(menu_item_at(layout_, 1, layout_.items[5].y + 2), -1);
    EXPECT_EQ(menu_item_at(layout_, 10, layout_.height + 5), -1);
}

TEST_F(MenuPainting, HighlightBarAndItsText) {
    const Colors& c = colors();
    const Surface s = paint(1);
    const PixelRect bar = item(1);
    // The label covers part of the bar, so more than half of the item is required, not its full
    // area.
    EXPECT_GT(draw::test::count_color(s, bar, c.selection), bar.width * bar.height / 2);
    EXPECT_GT(draw::test::count_lighter(s, bar, c.selection), 10);
    EXPECT_EQ(draw::test::count_color(s, item(2), c.selection), 0);
    EXPECT_EQ(s.at(10, 10), c.light);  // The raised border.
    EXPECT_EQ(s.at(9, 9), kBackground);
}

TEST_F(MenuPainting, GreyedItemsAreEmbossedOrGreyUnderTheBar) {
    const Colors& c = colors();
    const Surface plain = paint(-1);
    // An embossed label is drawn in two colours, highlight and shadow. Under the bar the same
    // label is drawn in gray_text, and not in the selection_text of an enabled item.
    EXPECT_GT(draw::test::count_color(plain, item(0), c.highlight), 5);
    EXPECT_GT(draw::test::count_color(plain, item(0), c.shadow), 5);
    EXPECT_EQ(draw::test::count_color(plain, item(0), c.menu_text), 0);
    const Surface lit = paint(0);
    EXPECT_GT(draw::test::count_color(lit, item(0), c.gray_text), 5);
    EXPECT_EQ(draw::test::count_color(lit, item(0), c.selection_text), 0);
}

TEST_F(MenuPainting, SeparatorIsAnEtchedLine) {
    const Colors& c = colors();
    const Surface s = paint(-1);
    const PixelRect sep = item(4);
    // The line is two rows, one on either side of the item's middle: a height of 8 gives rows 3
    // and 4.
    const int y = sep.y + sep.height / 2 - 1;
    EXPECT_EQ(s.at(sep.x + 5, y), c.shadow);
    EXPECT_EQ(s.at(sep.x + 5, y + 1), c.highlight);
}

TEST_F(MenuPainting, AccessKeysAreUnderlinedAndShortcutsRightOfLabels) {
    const Colors& c = colors();
    const Surface s = paint(-1);
    const PixelRect close = item(5);
    const Font& font = draw::test::ui_font();
    // The label is centred in the item's height, and the underline lies underline_offset below the
    // top of the text.
    const int y = close.y + (close.height - font.height()) / 2 + underline_offset(font);
    // The key begins after the width of the text before it, again without the "&".
    const int key_x = close.x + layout_.label_x + font.text_width(U"閉じる(");
    EXPECT_GE(
        draw::test::count_color(s, PixelRect{key_x, y, font.text_width(U"C"), 1}, c.menu_text),
        font.text_width(U"C") - 1);
    EXPECT_GT(draw::test::count_ink(
                  s, PixelRect{close.x + layout_.shortcut_x, close.y, 30, close.height}, c.menu),
              10);
}

}  // namespace
}  // namespace plat::draw::classic::test
