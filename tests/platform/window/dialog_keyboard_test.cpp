/*
 * These tests press keys at a dialog and check two outcomes: which control has the focus, and
 * which button clicks reached the dialog procedure. A dialog is built from an in-memory template,
 * keys go in through the fixture, and pump_dialog runs the messages before anything is checked.
 * The procedure is a bare callback with no object of its own, so it records through a global
 * pointer that SetUp aims at the running test's Seen and TearDown clears. The order of items in a
 * template matters, since Tab and the arrow keys follow it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop_fixture.h"
#include "platform/window/dialog_manager.h"
#include "res/resource.h"

namespace plat::window::test {
namespace {

constexpr int kCancelButton = IDCANCEL;

// What the dialog procedure saw: the button clicks that reached the dialog.
struct Seen {
    // Whole WPARAMs in order of arrival: the control's id in the low word, the notification code
    // in the high word. Tests compare them with MAKEWPARAM(id, BN_CLICKED).
    std::vector<WPARAM> commands;
};
// Null outside a running test; the procedure checks it before recording.
Seen* g_seen = nullptr;

// Never ends the dialog, not even for OK or Cancel, so a test can press several keys in a row and
// inspect the same window afterwards.
INT_PTR CALLBACK_record(HWND, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // TRUE leaves the choice of the initial focus to the dialog manager, which the tests rely
        // on to start at the first tab stop.
        return TRUE;
    }
    // Clicks only: fields also report gaining and losing the focus.
    if (message == WM_COMMAND && g_seen && HIWORD(wparam) == BN_CLICKED) {
        g_seen->commands.push_back(wparam);
        return TRUE;
    }
    return FALSE;
}

// The calculator's layout: OK first (the default button), labels that start groups, three
// fields, and a result label. `with_cancel` adds a Cancel push button as the last tab stop.
res::DialogTemplate calculator(bool with_cancel) {
    // Tab order is the order of this list, not the positions: OK sits at y 70 yet comes before the
    // power field at y 7. The labels lack WS_TABSTOP, so the stops are OK, power, minutes, price.
    std::vector<res::DialogItem> items = {
        item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 70, 50, 16),
        item(kStaticClassOrdinal, IDC_STATIC, u"消費電力(W)", WS_GROUP, 7, 7, 57, 8),
        item(kEditClassOrdinal, IDC_POWER, u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 69, 7, 48,
             14),
        item(kEditClassOrdinal, IDC_MINUTES, u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 69, 29,
             48, 14),
        item(kEditClassOrdinal, IDC_PRICE, u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 86, 92, 30,
             14),
        item(kStaticClassOrdinal, IDC_STATIC, u"利用時間(分)", WS_GROUP, 7, 31, 50, 8),
        item(kStaticClassOrdinal, IDC_FEE, u"料金", WS_GROUP, 69, 54, 48, 8),
    };
    if (with_cancel) {
        // Last in the list, so Shift+Tab from OK wraps round to it. Without BS_DEFPUSHBUTTON it
        // leaves OK as the dialog's default.
        items.push_back(
            item(kButtonClassOrdinal, kCancelButton, u"Cancel", WS_TABSTOP, 66, 90, 50, 16));
    }
    return dialog_template(
        u"Quorvane", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        std::move(items), 123, 114);
}

class DialogKeyboardTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // Must be set before a test creates its dialog, or clicks would go unrecorded.
        g_seen = &seen_;
    }
    void TearDown() override {
        // Cleared before the base class tears down, so a message delivered during that teardown is
        // not recorded.
        g_seen = nullptr;
        DesktopTest::TearDown();
    }

    HWND open(bool with_cancel = false) {
        const HWND dialog = create_dialog(calculator(with_cancel), nullptr, &CALLBACK_record, 0);
        pump_dialog(dialog);
        return dialog;
    }
    int focus_id() { return GetDlgCtrlID(GetFocus()); }
    // Pumps straight after the press, so the focus and the recorded clicks already reflect this
    // key on return. A filter sees messages ahead of the dialog's handling and returns true to
    // consume one.
    void key(HWND dialog, unsigned vk, driver::Modifiers modifiers = {},
             const std::function<bool(MSG&)>& filter = {}) {
        press(vk, modifiers);
        pump_dialog(dialog, filter);
    }

    Seen seen_;
};

TEST_F(DialogKeyboardTest, OpensActiveWithTheFocusOnTheFirstTabStop) {
    const HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(focus_id(), IDOK);
}

TEST_F(DialogKeyboardTest, TabVisitsTheTabStopsInTemplateOrderAndWraps) {
    const HWND dialog = open();
    std::vector<int> forward;
    // Four stops and five presses: the fourth Tab wraps to OK and the fifth shows that the cycle
    // goes on. The backward run starts where this one ended, on the power field, so its first stop
    // is OK.
    for (int i = 0; i < 5; ++i) {
        key(dialog, VK_TAB);
        forward.push_back(focus_id());
    }
    EXPECT_EQ(forward, (std::vector<int>{IDC_POWER, IDC_MINUTES, IDC_PRICE, IDOK, IDC_POWER}));
    std::vector<int> backward;
    for (int i = 0; i < 5; ++i) {
        key(dialog, VK_TAB, driver::Modifier::Shift);
        backward.push_back(focus_id());
    }
    EXPECT_EQ(backward, (std::vector<int>{IDOK, IDC_PRICE, IDC_MINUTES, IDC_POWER, IDOK}));
    EXPECT_TRUE(seen_.commands.empty());
}

TEST_F(DialogKeyboardTest, TabSkipsDisabledAndHiddenControls) {
    const HWND dialog = open();
    // One stop is disabled and the next hidden, so a single Tab from OK must pass over both and
    // land on the price field.
    EnableWindow(GetDlgItem(dialog, IDC_POWER), FALSE);
    ShowWindow(GetDlgItem(dialog, IDC_MINUTES), SW_HIDE);
    key(dialog, VK_TAB);
    EXPECT_EQ(focus_id(), IDC_PRICE);
}

TEST_F(DialogKeyboardTest, EnterClicksTheDefaultButtonFromAnyControlAndKeepsTheFocus) {
    const HWND dialog = open();
    // The first Enter is pressed on OK itself, the second from the minutes field two Tabs later.
    // Both must record IDOK, and the focus must still be in that field at the end.
    key(dialog, VK_RETURN);
    key(dialog, VK_TAB);
    key(dialog, VK_TAB);
    key(dialog, VK_RETURN);
    EXPECT_EQ(seen_.commands,
              (std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED), MAKEWPARAM(IDOK, BN_CLICKED)}));
    EXPECT_EQ(focus_id(), IDC_MINUTES);
}

TEST_F(DialogKeyboardTest, AFocusedPushButtonTakesTheDefaultLookAndEnter) {
    const HWND dialog = open(true);
    const HWND ok = GetDlgItem(dialog, IDOK);
    const HWND cancel = GetDlgItem(dialog, kCancelButton);
    // Button types are values within the masked bits, not separate flags: BS_AUTOCHECKBOX is 3 and
    // contains the bit of BS_DEFPUSHBUTTON, which is 1. Hence the mask and the comparison for
    // equality.
    const auto is_default = [](HWND button) {
        return (GetWindowLongPtr(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    EXPECT_TRUE(is_default(ok));
    EXPECT_FALSE(is_default(cancel));

    key(dialog, VK_TAB, driver::Modifier::Shift);  // From OK back to Cancel.
    ASSERT_EQ(GetFocus(), cancel);
    EXPECT_TRUE(is_default(cancel));
    EXPECT_FALSE(is_default(ok));
    key(dialog, VK_RETURN);
    EXPECT_EQ(seen_.commands, (std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)}));

    key(dialog, VK_TAB, driver::Modifier::Shift);  // Into a field: the real default button returns.
    EXPECT_EQ(focus_id(), IDC_PRICE);
    EXPECT_TRUE(is_default(ok));
    EXPECT_FALSE(is_default(cancel));
    // Drops the Cancel click, so the next check sees only the Enter pressed in the field.
    seen_.commands.clear();
    key(dialog, VK_RETURN);
    EXPECT_EQ(seen_.commands, (std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)}));
}

TEST_F(DialogKeyboardTest, EnterDoesNothingWhenTheDefaultButtonIsDisabled) {
    const HWND dialog = open();
    // Moves the focus off OK before it is disabled, so that Enter is pressed in a working field.
    key(dialog, VK_TAB);
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    key(dialog, VK_RETURN);
    EXPECT_TRUE(seen_.commands.empty());
}

TEST_F(DialogKeyboardTest, EscapeSendsCancelUnlessAFilterConsumesItsKeyDown) {
    const HWND dialog = open();
    key(dialog, VK_TAB);
    key(dialog, VK_ESCAPE);
    // This layout has no Cancel button, yet Escape still arrives as an IDCANCEL click.
    EXPECT_EQ(seen_.commands, (std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)}));

    // A pre-translation filter that swallows the Escape key-down: no command, and no character
    // 0x1B reaches the field either, since only a translated key-down would make one.
    seen_.commands.clear();
    std::vector<UINT> reached;
    const auto swallow_escape = [&](MSG& m) {
        if (m.hwnd == GetDlgItem(dialog, IDC_POWER)) {
            reached.push_back(m.message);
        }
        // Matches the key-down alone. The key-up passes through, which is why both messages are
        // logged but no WM_CHAR stands between them.
        return m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE;
    };
    key(dialog, VK_ESCAPE, {}, swallow_escape);
    EXPECT_TRUE(seen_.commands.empty());
    EXPECT_EQ(reached, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(focus_id(), IDC_POWER);
}

TEST_F(DialogKeyboardTest, SpaceOnTheFocusedButtonClicksIt) {
    const HWND dialog = open();
    key(dialog, VK_SPACE);
    EXPECT_EQ(seen_.commands, (std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)}));
}

TEST_F(DialogKeyboardTest, TypedTextGoesToTheFocusedFieldOnly) {
    const HWND dialog = open();
    screen().type_text("12");  // The focus is on OK: the text reaches no field.
    pump_dialog(dialog);
    key(dialog, VK_TAB);
    screen().type_text("1000円");
    pump_dialog(dialog);
    char buffer[100];
    GetDlgItemText(dialog, IDC_POWER, buffer, sizeof buffer);
    // The text is read back in code page 932: four digits of one byte each, then 円 as the two
    // bytes 89 7E. The earlier "12" must not turn up here either.
    EXPECT_STREQ(buffer, "1000\x89\x7E");
    GetDlgItemText(dialog, IDC_MINUTES, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

TEST_F(DialogKeyboardTest, ArrowKeysMoveWithinAGroupOnly) {
    // Three buttons in one group, then a field in the next.
    const res::DialogTemplate t =
        dialog_template(u"Group", WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT,
                        {item(kButtonClassOrdinal, 10, u"A", WS_GROUP | WS_TABSTOP, 5, 5, 40, 14),
                         item(kButtonClassOrdinal, 11, u"B", 0, 5, 25, 40, 14),
                         item(kButtonClassOrdinal, 12, u"C", 0, 5, 45, 40, 14),
                         item(kEditClassOrdinal, 13, u"", WS_GROUP | WS_TABSTOP, 5, 65, 40, 14)});
    const HWND dialog = create_dialog(t, nullptr, &CALLBACK_record, 0);
    pump_dialog(dialog);
    ASSERT_EQ(focus_id(), 10);
    std::vector<int> visited;
    // From 10 the keys go down to 11, right to 12, down with a wrap to 10, up with a wrap to 12,
    // and left to 11. Buttons 11 and 12 are reached without WS_TABSTOP, and field 13 is never
    // entered because its WS_GROUP starts a new group.
    for (unsigned vk : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_UP, VK_LEFT}) {
        key(dialog, vk);
        visited.push_back(focus_id());
    }
    EXPECT_EQ(visited, (std::vector<int>{11, 12, 10, 12, 11}));
}

TEST_F(DialogKeyboardTest, AltWithAnAccessKeyClicksItsButton) {
    const res::DialogTemplate t =
        dialog_template(u"Keys", WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT,
                        {item(kEditClassOrdinal, 20, u"", WS_TABSTOP, 5, 5, 40, 14),
                         item(kButtonClassOrdinal, 21, u"&Apply", WS_TABSTOP, 5, 25, 40, 14)});
    const HWND dialog = create_dialog(t, nullptr, &CALLBACK_record, 0);
    pump_dialog(dialog);
    // The focus is in the edit field at this point, so the click comes from the letter marked by
    // the ampersand in the label, not from the focused control.
    press('A', driver::Modifier::Alt);
    pump_dialog(dialog);
    EXPECT_EQ(seen_.commands, (std::vector<WPARAM>{MAKEWPARAM(21, BN_CLICKED)}));
}

}  // namespace
}  // namespace plat::window::test
