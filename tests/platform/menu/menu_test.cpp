/*
 * Checks how a menu text gives its access key and how items are found by command or by position.
 * The key cases are a table of texts and expected characters; the lookup cases share one menu with
 * a separator, an enabled item and a grayed one.
 */
#include "platform/window/menu/menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/api/constants.h"

namespace plat::window::menu::test {
namespace {

TEST(MenuTest, AccessKeyIsTheCharacterAfterASingleAmpersand) {
    // A doubled ampersand is a literal one and is passed over, so "Salt && &Pepper" gives p. Keys
    // come back folded: M becomes m, and the full-width Ｆ becomes a plain f.
    const std::vector<std::pair<std::u32string, std::optional<char32_t>>> cases = {
        {U"移動(&M)", U'm'},
        {U"バージョン情報 Quorvane(&a)...", U'a'},
        {U"閉じる(&C)\tAlt+F4", U'c'},
        {U"Salt && &Pepper", U'p'},
        {U"&Ｆull-width", U'f'},
        {U"Salt && Pepper", std::nullopt},
        {U"trailing &", std::nullopt},
        {U"", std::nullopt},
        {U"&電気", U'電'},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(access_key_of(text), expected);
    }
}

TEST(MenuTest, LookupByCommandSkipsSeparatorsAndByPositionChecksTheRange) {
    Menu menu;
    // The separator also holds command 0, so a search for command 0 must skip it, while position 0
    // must still return it.
    menu.append(MenuItem{0, {}, true, 0});
    menu.append(MenuItem{0x10, U"About", false, 0});
    menu.append(MenuItem{0x20, U"Help", false, MF_GRAYED});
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
