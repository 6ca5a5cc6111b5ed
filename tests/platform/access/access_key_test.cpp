// The access-key rule as each of its users applies it: the underline drawn, the dialog manager's
// click, the open menu's choice and the key the accessible tree announces must all agree.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "platform/access/tree_builder.h"
#include "platform/draw/classic/prefix_text.h"
#include "platform/text/unicode.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu/menu_tracker.h"

namespace plat::access::test {
namespace {

struct KeyCase {
    std::u32string text;
    char32_t typed;
    std::optional<char32_t> key;  // The access key, folded; none when the text marks nothing.
    std::optional<std::size_t> underline;  // In the text as shown.
    bool chooses;                          // Whether typing `typed` chooses the control or item.
};

const std::vector<KeyCase> kCases = {
    {U"&OK", U'o', U'o', 0, true},
    {U"&a&b", U'a', U'a', 0, true},  // The first mark counts.
    {U"&a&b", U'b', U'a', 0, false},
    {U"A && B", U'b', std::nullopt, std::nullopt, false},
    {U"R&&&D", U'd', U'd', 2, true},
    {U"&&&&x", U'x', std::nullopt, std::nullopt, false},
    {U"&File", U'F', U'f', 0, true},
    {U"&File", U'\uFF46', U'f', 0, true},  // A full-width small f typed through an input method.
    {U"&\uFF26ull", U'f', U'f', 0, true},  // A full-width capital F marked.
    {U"(&\uFF11)", U'1', U'1', 1, true},   // A full-width digit marked.
    {U"end&", U'e', std::nullopt, std::nullopt, false},
    {U"&電気", U'電', U'電', 0, true},
    {U"Salt && &Pepper", U'P', U'p', 7, true},
    {U"閉じる(&C)\tAlt+F4", U'c', U'c', 4, true},
};

std::string describe(const KeyCase& c) {
    return text::utf32_to_utf8(c.text) + " typed " +
           text::utf32_to_utf8(std::u32string(1, c.typed));
}

int g_clicked = 0;

INT_PTR record_clicks(HWND, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
        g_clicked = LOWORD(wparam);
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

class AccessKeyTest : public window::test::DesktopTest {};

TEST_F(AccessKeyTest, DrawingDialogsMenusAndTheTreeAgree) {
    constexpr int kButton = 10;
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(describe(c));
        EXPECT_EQ(
            draw::classic::strip_prefix(c.text, draw::classic::PrefixMode::Underline).underline,
            c.underline);

        window::menu::MenuTracker tracker({window::menu::MenuItem{1, c.text, false, 0}});
        EXPECT_EQ(tracker.character(c.typed).kind == window::menu::TrackStep::Kind::Choose,
                  c.chooses);

        const std::u16string text = text::utf32_to_utf16(c.text);
        const HWND dialog = window::create_dialog(
            window::test::dialog_template(
                u"Keys", WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT,
                // The default button holds the focus and takes the typed character; the button
                // under test stays an ordinary one, whose key binding is its access key.
                {window::test::item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON,
                                    5, 5, 60, 14),
                 window::test::item(kButtonClassOrdinal, kButton, text, 0, 5, 25, 60, 14)}),
            nullptr, &record_clicks, 0);
        pump_dialog(dialog);
        g_clicked = 0;
        PostMessage(GetFocus(), WM_CHAR, c.typed, 0);
        pump_dialog(dialog);
        EXPECT_EQ(g_clicked == kButton, c.chooses);

        const Snapshot snapshot = take_snapshot("Keys");
        const AccessibleNode* button = snapshot.find(NodeId{GetDlgItem(dialog, kButton)});
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->key_binding,
                  c.key ? "<Alt>" + text::utf32_to_utf8(std::u32string(1, *c.key)) : "");
        DestroyWindow(dialog);
    }
}

}  // namespace
}  // namespace plat::access::test
