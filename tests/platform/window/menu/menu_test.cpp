/*
 * Checks how a Menu finds items by command and by position, and which items count as enabled.
 */
#include "platform/window/menu/menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/api/constants.h"

namespace plat::window::menu::test {
namespace {

TEST(MenuTest, LookupByCommandSkipsSeparatorsAndByPositionChecksTheRange) {
    Menu menu;
    menu.append(MenuItem{0, {}, true, 0});
    menu.append(MenuItem{0x10, U"About", false, 0});
    menu.append(MenuItem{0x20, U"Help", false, MF_GRAYED});
    // The number 0 is both the separator's id and its index, so it misses by command and hits by
    // position. Index 3 is one past the end.
    EXPECT_EQ(menu.find(0, ItemLookup::ByCommand), std::nullopt) << "separators have no command";
    EXPECT_EQ(menu.find(0x20, ItemLookup::ByCommand), 2u);
    EXPECT_EQ(menu.find(0, ItemLookup::ByPosition), 0u);
    EXPECT_EQ(menu.find(3, ItemLookup::ByPosition), std::nullopt);
    EXPECT_EQ(menu.item(0x30, ItemLookup::ByCommand), nullptr);
    EXPECT_FALSE(menu.items()[0].enabled());
    EXPECT_TRUE(menu.items()[1].enabled());
    EXPECT_FALSE(menu.items()[2].enabled());
}

}  // namespace
}  // namespace plat::window::menu::test
