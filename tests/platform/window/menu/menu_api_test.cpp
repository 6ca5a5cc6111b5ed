/*
 * The menu functions are exercised on the system menu of the fixture's dialog, a copy that belongs
 * to that window. The standard menu has seven items at positions 0 to 6, and what append_about
 * adds follows at 7 and 8. Texts come back as code page 932 bytes, so lengths and limits count
 * bytes, not characters. Once the menu is reverted or its window destroyed, the old handle must
 * fail instead of reaching the new copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/text/code_page_932.h"

namespace plat::window::menu::test {
namespace {

// Also checks that the returned length matches the text up to its terminator. The text must fit in
// 99 bytes.
std::string menu_string(HMENU menu, UINT item, UINT flags = MF_BYPOSITION) {
    char buffer[100] = {};
    const int length = GetMenuString(menu, item, buffer, sizeof buffer, flags);
    EXPECT_EQ(length, static_cast<int>(std::string(buffer).size()));
    return buffer;
}

// One row per menu item in position order; a null text marks the separator.
struct Expected {
    UINT id;
    const char32_t* text;
    bool grayed;
};

class MenuApiTest : public MenuTest {};

TEST_F(MenuApiTest, CalculatorGetsItsOwnCopyOfTheStandardItemsGreyedForItsStyle) {
    const HMENU menu = GetSystemMenu(dialog(), FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(dialog(), FALSE), menu) << "the same copy on every request";
    const std::vector<Expected> expected = {
        {SC_RESTORE, U"元のサイズに戻す(&R)", true}, {SC_MOVE, U"移動(&M)", false},
        {SC_SIZE, U"サイズ変更(&S)", true},          {SC_MINIMIZE, U"最小化(&N)", false},
        {SC_MAXIMIZE, U"最大化(&X)", true},          {0, nullptr, false},
        {SC_CLOSE, U"閉じる(&C)\tAlt+F4", false},
    };
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(expected.size()));
    for (UINT i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(i)), e.id) << i;
        if (!e.text) {
            // Compares the whole state, not one bit, and then skips the lookups by command, since
            // the separator's id is 0.
            EXPECT_EQ(GetMenuState(menu, i, MF_BYPOSITION), MF_SEPARATOR);
            continue;
        }
        EXPECT_EQ(menu_string(menu, i), text::to_cp932(e.text)) << i;
        // Position and command id must lead to the same item.
        EXPECT_EQ(menu_string(menu, e.id, MF_BYCOMMAND), text::to_cp932(e.text)) << i;
        EXPECT_EQ((GetMenuState(menu, e.id, MF_BYCOMMAND) & MF_GRAYED) != 0, e.grayed) << i;
    }
}

TEST_F(MenuApiTest, AppendedAboutEntryKeepsItsNarrowTextAndCommand) {
    append_about();
    const HMENU menu = GetSystemMenu(dialog(), FALSE);
    ASSERT_EQ(GetMenuItemCount(menu), 9);
    EXPECT_EQ(GetMenuState(menu, 7, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(menu, 8), kAboutCommand);
    const std::string narrow = text::to_cp932(kAboutText);
    // 14 bytes for the seven two-byte characters at the start, and 7 for the rest.
    ASSERT_EQ(narrow.size(), 21u);
    EXPECT_EQ(menu_string(menu, kAboutCommand, MF_BYCOMMAND), narrow);
    // With no buffer the call only reports the length, terminator not counted.
    EXPECT_EQ(GetMenuString(menu, 8, nullptr, 0, MF_BYPOSITION), 21);
    EXPECT_EQ(GetMenuState(menu, kAboutCommand, MF_BYCOMMAND), MF_ENABLED);
}

TEST_F(MenuApiTest, GetMenuStringNeverSplitsATwoByteCharacter) {
    append_about();
    const HMENU menu = GetSystemMenu(dialog(), FALSE);
    const std::string narrow = text::to_cp932(kAboutText);
    // "バージョン情報" is seven two-byte characters: within them every cut is even.
    for (int limit = 1; limit <= 22; ++limit) {
        // The filler is not zero, so a terminator found below was written by the call.
        std::string buffer(32, '\x7F');
        const int length = GetMenuString(menu, 8, buffer.data(), limit, MF_BYPOSITION);
        ASSERT_LT(length, limit);
        EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\0');
        EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(length)),
                  narrow.substr(0, text::cp932_fit(narrow, static_cast<std::size_t>(limit - 1))));
        // The limit includes the terminator. With limit 4, three bytes remain and only one whole
        // character fits, so the length is 2, which is limit - 2; with limit 5 it is 4. No more
        // than one byte may go unused.
        if (limit - 1 <= 14) {
            EXPECT_EQ(length % 2, 0) << "limit " << limit;
            EXPECT_GE(length, limit - 2) << "limit " << limit;
        }
    }
}

TEST_F(MenuApiTest, EnableMenuItemReportsThePreviousStateAndMissingItems) {
    const HMENU menu = GetSystemMenu(dialog(), FALSE);
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED),
              static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_GRAYED);
    // Position 6 is the Close item greyed above, so the previous state reported is MF_GRAYED.
    EXPECT_EQ(EnableMenuItem(menu, 6, MF_BYPOSITION | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND), -1);
    EXPECT_EQ(GetMenuState(menu, 0x1234, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Seven items end at position 6, so 7 is the first position past the end.
    EXPECT_EQ(GetMenuItemID(menu, 7), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(menu, -1), static_cast<UINT>(-1));
}

TEST_F(MenuApiTest, WindowWithoutSystemMenuStyleHasNone) {
    const HWND plain = CreateWindowEx(0, "Static", "", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, nullptr,
                                      nullptr, nullptr, nullptr);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    EXPECT_EQ(GetSystemMenu(nullptr, FALSE), nullptr);
}

TEST_F(MenuApiTest, RevertAndDestructionMakeTheOldCopyStale) {
    append_about();
    const HMENU changed = GetSystemMenu(dialog(), FALSE);
    // The reverting call returns null, not the new menu; the handle has to be fetched again.
    EXPECT_EQ(GetSystemMenu(dialog(), TRUE), nullptr);
    EXPECT_EQ(GetMenuItemCount(changed), -1);
    const HMENU fresh = GetSystemMenu(dialog(), FALSE);
    EXPECT_NE(fresh, changed);
    EXPECT_EQ(GetMenuItemCount(fresh), 7) << "the program's items are gone";

    DestroyWindow(dialog());
    EXPECT_EQ(GetMenuItemCount(fresh), -1);
    EXPECT_FALSE(AppendMenu(fresh, MF_SEPARATOR, 0, nullptr));
}

TEST_F(MenuApiTest, AppendMenuRefusesWhatItCannotHold) {
    const HMENU menu = GetSystemMenu(dialog(), FALSE);
    EXPECT_FALSE(AppendMenu(menu, MF_POPUP, 0, "sub"));
    EXPECT_FALSE(AppendMenu(menu, MF_STRING, 0x20, nullptr));
    EXPECT_FALSE(AppendMenu(nullptr, MF_STRING, 0x20, "x"));
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    // The same id is accepted with a valid menu and text, so the refusals above were not about the
    // id.
    EXPECT_TRUE(AppendMenu(menu, MF_STRING | MF_GRAYED, 0x20, "x"));
    EXPECT_EQ(GetMenuState(menu, 0x20, MF_BYCOMMAND), MF_GRAYED);
}

}  // namespace
}  // namespace plat::window::menu::test
