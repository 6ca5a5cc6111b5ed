/*
 * Checks which system menu items a window gets and which of them are greyed, from its style and
 * from whether it is minimised or maximised. make_system_menu builds a menu for a given state, and
 * update_system_menu brings an existing one into line with a new state. The table test sends each
 * state down both paths and expects the same result. The last test makes sure that an update
 * leaves items added by the program as they were.
 */
#include "platform/window/menu/system_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/api/constants.h"
#include "res/resource.h"

namespace plat::window::menu::test {
namespace {

// The calculator's window: a modal frame with a caption, a system menu and a minimise box.
constexpr DWORD kCalculatorStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT;

struct Expected {
    UINT id;
    const char32_t* text;
    bool enabled;
};

void expect_items(const Menu& menu, const std::vector<Expected>& expected, const char* label) {
    // The assertion leaves only this helper when it fails, and it keeps the indexing below within
    // range.
    ASSERT_EQ(menu.size(), expected.size() + 1) << label;  // Plus the separator.
    std::size_t e = 0;
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const MenuItem& item = menu.items()[i];
        // The separator has no entry in the expected list, so the two counters part here: menu
        // item 6 is compared with entry 5.
        if (i == 5) {
            EXPECT_TRUE(item.separator) << label;
            continue;
        }
        EXPECT_FALSE(item.separator) << label << " item " << i;
        EXPECT_EQ(item.id, expected[e].id) << label << " item " << i;
        EXPECT_EQ(item.text, expected[e].text) << label << " item " << i;
        EXPECT_EQ(item.enabled(), expected[e].enabled) << label << " item " << i;
        ++e;
    }
}

TEST(SystemMenuTest, CalculatorWindowGetsTheStandardItemsGreyedForItsStyle) {
    const Menu menu = make_system_menu({kCalculatorStyle, false, false});
    expect_items(menu,
                 {{SC_RESTORE, U"元のサイズに戻す(&R)", false},
                  {SC_MOVE, U"移動(&M)", true},
                  {SC_SIZE, U"サイズ変更(&S)", false},
                  {SC_MINIMIZE, U"最小化(&N)", true},
                  {SC_MAXIMIZE, U"最大化(&X)", false},
                  {SC_CLOSE, U"閉じる(&C)\tAlt+F4", true}},
                 "calculator");
    // Compares the whole state, so restore must be greyed and carry no other flag.
    EXPECT_EQ(menu.items()[0].state, MF_GRAYED);
}

struct StateCase {
    const char* name;
    WindowMenuState state;
    std::vector<bool> enabled;  // Restore, move, size, minimise, maximise, close.
};

TEST(SystemMenuTest, StatesFollowStyleAndWindowState) {
    constexpr DWORD kSizable =
        WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // Size needs a thick frame and a window that is neither minimised nor maximised. Restore is
    // enabled only in those two states, and a maximised window can no longer be moved. Close is
    // enabled in every case.
    const std::vector<StateCase> cases = {
        {"calculator minimised",
         {kCalculatorStyle, true, false},
         {true, true, false, false, false, true}},
        {"no boxes",
         {WS_CAPTION | WS_SYSMENU, false, false},
         {false, true, false, false, false, true}},
        {"sizable normal", {kSizable, false, false}, {false, true, true, true, true, true}},
        {"sizable maximised", {kSizable, false, true}, {true, false, false, true, false, true}},
        {"sizable minimised", {kSizable, true, false}, {true, true, false, false, true, true}},
    };
    const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    for (const StateCase& c : cases) {
        const Menu made = make_system_menu(c.state);
        // The update starts from the calculator's normal menu, so it has to work both ways: a
        // sizable window must gain size and maximise, and a minimised one must lose minimise.
        Menu updated = make_system_menu({kCalculatorStyle, false, false});
        update_system_menu(updated, c.state);
        // The ids stand in the same order as the flags in each case. Lookup by command keeps the
        // separator out of the count.
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(made.item(ids[i], ItemLookup::ByCommand)->enabled(), c.enabled[i])
                << c.name << " item " << i;
            EXPECT_EQ(updated.item(ids[i], ItemLookup::ByCommand)->enabled(), c.enabled[i])
                << c.name << " updated, item " << i;
        }
    }
}

TEST(SystemMenuTest, UpdateLeavesAddedItemsAlone) {
    Menu menu = make_system_menu({kCalculatorStyle, false, false});
    menu.append(MenuItem{0, {}, true, 0});
    // The added item is greyed on purpose, so an update that touched it would show in its state.
    menu.append(MenuItem{IDM_ABOUTBOX, U"バージョン情報 Quorvane(&A)...", false, MF_GRAYED});
    update_system_menu(menu, {kCalculatorStyle, true, false});
    EXPECT_EQ(menu.items().back().state, MF_GRAYED);
    // Restore was greyed before, which proves that the update did take effect.
    EXPECT_TRUE(menu.item(SC_RESTORE, ItemLookup::ByCommand)->enabled());
}

}  // namespace
}  // namespace plat::window::menu::test
