/*
 * Drives an edit control on a simulated desktop and checks its text, selection, notifications,
 * clipboard use, painting and caret timer. Input arrives in two ways: keys, mouse and composed
 * text go through the screen and are pumped before the checks, while messages sent with
 * SendMessage act at once. Results are read back with the messages a program would use, or from
 * the control's EditBuffer for state such as scroll and composition. The fixture leaves the field
 * focused and empty with no recorded notifications, so a test's counts start from zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "control_fixture.h"
#include "platform/draw/classic/edit_field.h"
#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/controls/edit_control.h"
#include "platform/window/dialog_manager.h"

namespace plat::window::controls::test {
namespace {

using driver::Modifier;

constexpr int kId = 1000;

// Reads at most 511 bytes plus the terminator, which is 255 double-byte characters, so tests of
// longer text look at the buffer instead.
std::u32string text_of(HWND window) {
    char buffer[512] = {};
    GetWindowText(window, buffer, sizeof buffer);
    return text::from_cp932(buffer);
}

// EM_GETSEL reports the ends in ascending order, so this can't tell at which end the caret is;
// tests that care also check the buffer's caret().
std::pair<DWORD, DWORD> selection_of(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// TRUE for WM_INITDIALOG lets the dialog manager choose the first focus, which the tabbing test
// relies on.
INT_PTR dialog_procedure(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The window must be a live edit control, because the result of the lookup is dereferenced at
// once.
const controls::EditBuffer& buffer_of(HWND edit) {
    return window_from(edit)->extra_as<controls::EditControl>()->buffer();
}

// A focused edit field at (10, 10), 120 x 24 (the platform's face is 6 pixels a character).
class EditTest : public ControlTest {
protected:
    // Clearing comes after the pump, so that nothing raised by creating or focusing the field is
    // counted in a test.
    void SetUp() override {
        ControlTest::SetUp();
        edit_ = make("Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, kId, 10, 10, 120, 24);
        SetFocus(edit_);
        pump();
        notifications().clear();
    }

    // Pumps by itself, so a check may follow directly; keys sent with press() need a pump() before
    // theirs.
    void type(const std::string& utf8) {
        screen().type_text(utf8);
        pump();
    }

    HWND edit_ = nullptr;
};

TEST_F(EditTest, AnswersTheDialogManagerAsAnEditField) {
    // The match is exact: the field claims neither all keys nor Tab, so Tab and Enter stay with
    // the dialog manager.
    EXPECT_EQ(SendMessage(edit_, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, TypedTextBecomesTheWindowTextAndNotifiesEachChange) {
    type("1000");
    EXPECT_EQ(text_of(edit_), U"1000");
    // One notification of each kind per character, not one per batch of input: "1000" gives four.
    EXPECT_EQ(count(EN_UPDATE), 4);
    EXPECT_EQ(count(EN_CHANGE), 4);
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{4}, DWORD{4}));
    type("円");
    char narrow[16] = {};
    // The length is in bytes of code page 932: four digits and one double-byte character make 4 +
    // 2 = 6.
    EXPECT_EQ(GetWindowText(edit_, narrow, sizeof narrow), 6) << "two bytes for the yen sign";
}

TEST_F(EditTest, EditingKeysMoveSelectAndDelete) {
    type("one two");
    press(VK_LEFT, Modifier::Ctrl);  // Before "two".
    press(VK_END, Modifier::Shift);
    pump();
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{4}, DWORD{7}));
    // With a selection, Backspace removes just the selection: 4 to 7 goes and the space before it
    // stays.
    press(VK_BACK);
    pump();
    EXPECT_EQ(text_of(edit_), U"one ");
    press(VK_HOME);
    press(VK_DELETE);
    pump();
    EXPECT_EQ(text_of(edit_), U"ne ");
    press(VK_RIGHT, Modifier::Shift);
    press(VK_RIGHT, Modifier::Shift);
    pump();
    // The two shifted steps from the start selected "ne", so the typed character replaces both
    // letters and leaves the space.
    type("X");
    EXPECT_EQ(text_of(edit_), U"X ");
}

TEST_F(EditTest, ClipboardKeysAndMessagesGoThroughTheDriversClipboard) {
    type("26 yen");
    press('A', Modifier::Ctrl);
    press('C', Modifier::Ctrl);
    pump();
    EXPECT_EQ(screen().clipboard_text(), "26 yen");

    press(VK_HOME);
    press(VK_RIGHT, Modifier::Shift);
    press(VK_RIGHT, Modifier::Shift);
    press('X', Modifier::Ctrl);
    pump();
    EXPECT_EQ(screen().clipboard_text(), "26");
    EXPECT_EQ(text_of(edit_), U" yen");

    press(VK_END);
    press('V', Modifier::Ctrl);
    pump();
    EXPECT_EQ(text_of(edit_), U" yen26");

    press(VK_INSERT, Modifier::Shift);
    pump();
    EXPECT_EQ(text_of(edit_), U" yen2626");
    // The text is " yen2626", so 0 to 4 covers " yen" and the cut leaves "2626" for the next
    // steps.
    SendMessage(edit_, EM_SETSEL, 0, 4);
    press(VK_DELETE, Modifier::Shift);
    pump();
    EXPECT_EQ(screen().clipboard_text(), " yen");
    SendMessage(edit_, EM_SETSEL, 0, 2);
    press(VK_INSERT, Modifier::Ctrl);
    pump();
    EXPECT_EQ(screen().clipboard_text(), "26");

    // The copy left 0 to 2 selected, so this cut takes the first "26" out of "2626". The caret is
    // then at the start, and the two pastes add "26" each.
    SendMessage(edit_, WM_CUT, 0, 0);
    EXPECT_EQ(text_of(edit_), U"26");
    SendMessage(edit_, WM_PASTE, 0, 0);
    SendMessage(edit_, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(edit_), U"262626");
    SendMessage(edit_, EM_SETSEL, 0, 1);
    SendMessage(edit_, WM_COPY, 0, 0);
    EXPECT_EQ(screen().clipboard_text(), "2");
}

TEST_F(EditTest, PasteStopsAtTheFirstLineBreak) {
    // The break is a carriage return and a line feed; neither they nor the text after them may get
    // into the field.
    screen().set_clipboard_text("60\r\nminutes");
    SendMessage(edit_, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(edit_), U"60");
}

TEST_F(EditTest, UndoByKeyAndMessagesRevertsTheLastEdit) {
    SetWindowText(edit_, "26");
    EXPECT_EQ(SendMessage(edit_, EM_CANUNDO, 0, 0), FALSE) << "setting the text leaves no undo";
    // Puts the caret after "26", so that the typed zeros extend the text.
    press(VK_END);
    pump();
    type("00");
    // Both zeros go with one undo: characters typed in a row form a single step.
    press('Z', Modifier::Ctrl);
    pump();
    EXPECT_EQ(text_of(edit_), U"26");
    // There is one level of undo and it reverts itself, so repeated undos alternate between "2600"
    // and "26".
    EXPECT_EQ(SendMessage(edit_, WM_UNDO, 0, 0), TRUE);
    EXPECT_EQ(text_of(edit_), U"2600") << "undoing the undo";
    EXPECT_EQ(SendMessage(edit_, EM_UNDO, 0, 0), TRUE);
    EXPECT_EQ(text_of(edit_), U"26");
}

TEST_F(EditTest, LongPasteIsCutAtTheLimitAndTheParentHearsOfIt) {
    EXPECT_EQ(SendMessage(edit_, EM_GETLIMITTEXT, 0, 0), 32767);
    std::string long_text;
    for (int i = 0; i < 40000; ++i) {
        long_text += "円";
    }
    screen().set_clipboard_text(long_text);
    press('V', Modifier::Ctrl);
    pump();
    // The limit counts characters, not bytes: of the 40000 pasted, 32767 are kept, and they take
    // 65534 bytes as window text.
    EXPECT_EQ(buffer_of(edit_).text().size(), 32767u);
    EXPECT_EQ(GetWindowTextLength(edit_), 2 * 32767) << "the window text follows the field";
    // The whole paste is one edit, so the parent gets one EN_MAXTEXT and one EN_CHANGE however
    // many characters are dropped.
    EXPECT_EQ(count(EN_MAXTEXT), 1);
    EXPECT_EQ(count(EN_CHANGE), 1);

    type("1");
    EXPECT_EQ(buffer_of(edit_).text().size(), 32767u);
    EXPECT_EQ(count(EN_MAXTEXT), 2);
    EXPECT_EQ(count(EN_CHANGE), 1) << "a refused character changes nothing";

    // The lower limit is set before the field is emptied, and then applies to each typed
    // character: "123" gets in, "4" and "5" are refused.
    SendMessage(edit_, EM_LIMITTEXT, 3, 0);
    SetWindowText(edit_, "");
    type("12345");
    EXPECT_EQ(text_of(edit_), U"123");
}

TEST_F(EditTest, SetSelTakesMinusOneInEitherWidth) {
    type("abc");
    SendMessage(edit_, EM_SETSEL, 0, -1);
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{0}, DWORD{3}));
    // Where LPARAM is 64 bits wide, this value is widened with zeros and differs from the -1
    // above, yet it must also mean the end of the text.
    SendMessage(edit_, EM_SETSEL, 1, 0xFFFFFFFFu);
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{1}, DWORD{3}));
    SendMessage(edit_, EM_SETSEL, 0xFFFFFFFFu, 0);
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{3}, DWORD{3}))
        << "start -1 drops the selection, the caret stays at its end";
}

TEST_F(EditTest, ReplaceSelTakesNarrowText) {
    type("[]");
    // An empty range between the brackets, so the replacement inserts and removes nothing.
    SendMessage(edit_, EM_SETSEL, 1, 1);
    const std::string yen = text::to_cp932(U"円");
    SendMessage(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(yen.c_str()));
    EXPECT_EQ(text_of(edit_), U"[円]");
}

TEST_F(EditTest, CaretStaysVisibleWhileTypingPastTheFieldsWidth) {
    const auto font = desktop().fonts().ui_font();
    const int width = draw::classic::edit_text_area({0, 0, 120, 24}, *font).width;
    // At 6 pixels a character, sixty characters need 360 pixels, three times the field's width, so
    // the text has to scroll on the way.
    for (int i = 0; i < 60; ++i) {
        type(std::string(1, static_cast<char>('0' + i % 10)));
        const controls::EditBuffer& buffer = buffer_of(edit_);
        // caret_x() is measured from the start of the text; taking off the scroll gives its place
        // in the visible area, which must lie from 0 up to but not including the width.
        const int caret = buffer.caret_x() - buffer.scroll();
        ASSERT_GE(caret, 0) << "after " << i + 1 << " characters";
        ASSERT_LT(caret, width) << "after " << i + 1 << " characters";
    }
    EXPECT_GT(buffer_of(edit_).scroll(), 0);
    press(VK_HOME);
    pump();
    EXPECT_EQ(buffer_of(edit_).scroll(), 0);
}

TEST_F(EditTest, MouseDragSelectsBetweenPressAndRelease) {
    type("0123456789");
    const auto font = desktop().fonts().ui_font();
    const PixelRect area = draw::classic::edit_text_area({0, 0, 120, 24}, *font);
    const int advance = font->text_width(U"0");
    const int y = screen_y(10 + 12);
    // Left edge of a character on the screen: the field's x, the text area's inset, then one
    // digit's width per character. It holds only while the field is not scrolled and all
    // characters are equally wide.
    const auto x_before = [&](int index) { return screen_x(10 + area.x + index * advance); };
    screen().mouse_down(x_before(2), y);
    screen().mouse_move(x_before(5), y);
    screen().mouse_up(x_before(5), y);
    pump();
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{2}, DWORD{5}));
    // The selection alone would look the same for a drag to the left; the caret at 5 shows that it
    // followed the pointer.
    EXPECT_EQ(buffer_of(edit_).caret(), 5u);

    screen().click(x_before(7), y);
    pump();
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{7}, DWORD{7}));

    // Shift went up with no key event of its own (a virtual keyboard sets the modifiers alone,
    // or the key was let go in another program): the click's modifiers say so, and it moves the
    // caret rather than extend the selection.
    press(VK_HOME, driver::Modifier::Shift);
    // Shift+Home left 0 to 7 selected with its fixed end at 7. Extending would give 3 to 7, so 3
    // to 3 proves a plain click.
    screen().click(x_before(3), y);
    pump();
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{3}, DWORD{3}));
}

TEST_F(EditTest, DoubleClickSelectsAWordAndADragExtendsFromIt) {
    type("12 345 67");
    const auto font = desktop().fonts().ui_font();
    const PixelRect area = draw::classic::edit_text_area({0, 0, 120, 24}, *font);
    const int advance = font->text_width(U"0");
    const int y = screen_y(10 + 12);
    const auto x_before = [&](int index) { return screen_x(10 + area.x + index * advance); };
    const int on_4 = x_before(4) + advance / 2;  // The middle of character 4.
    screen().click(on_4, y);
    // The clock has not moved since the click and the pointer is in the same place, so this press
    // makes a double click. It is left unreleased for the drag that follows.
    screen().mouse_down(on_4, y);
    pump();
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{3}, DWORD{6})) << "the word 345";
    // With the button held, a drag keeps the word and extends from its far end.
    screen().mouse_move(x_before(1), y);
    pump();
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{1}, DWORD{6}));
    EXPECT_EQ(buffer_of(edit_).caret(), 1u);
    // Dragging past the other side of the word swaps the fixed end: it was 6 while the pointer was
    // at 1, and is 3 now that the pointer is at 8.
    screen().mouse_move(x_before(8), y);
    screen().mouse_up(x_before(8), y);
    pump();
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{3}, DWORD{8}));
    // A third press starts afresh at the pointer.
    screen().click(x_before(2), y);
    pump();
    EXPECT_EQ(selection_of(edit_), std::make_pair(DWORD{2}, DWORD{2}));
}

TEST_F(EditTest, CaretBlinksOnTheClockAndStopsShownAfterTheIdleSpell) {
    const auto* field = window_from(edit_)->extra_as<controls::EditControl>();
    // Moves the simulated clock exactly to the earliest timer of any window and lets it fire. A
    // failed ASSERT in here leaves only the lambda, not the test.
    const auto advance_to_next_timer = [&] {
        const auto due = desktop().timers().next_due([](HWND) { return true; });
        ASSERT_TRUE(due.has_value());
        screen().advance(*due - desktop().now());
        pump();
    };
    ASSERT_TRUE(field->caret_shown());
    advance_to_next_timer();
    EXPECT_EQ(desktop().now().count(), 530);
    EXPECT_FALSE(field->caret_shown());
    advance_to_next_timer();
    EXPECT_TRUE(field->caret_shown());
    // Typed at 1060, just after the caret came back, so the next change is due a full 530 later,
    // at 1590.
    type("1");
    advance_to_next_timer();
    EXPECT_EQ(desktop().now().count(), 1060 + 530) << "the key restarted the period";
    EXPECT_FALSE(field->caret_shown());
    // Ten seconds without input: the blink stops with the caret shown and no timer is left.
    while (desktop().timers().next_due([](HWND) { return true; })) {
        advance_to_next_timer();
        // Bounds the loop, so a blink that never ends fails the test instead of hanging it.
        ASSERT_LT(desktop().now().count(), 20000);
    }
    EXPECT_TRUE(field->caret_shown());
    // The idle spell counts from the last key, at 1060, not from when the field got the focus.
    EXPECT_GE(desktop().now().count(), 1060 + 10000);
    // Losing the focus also ends the blinking.
    type("2");
    // The new key must have started the blink again, or the check after the focus change would
    // pass without proving anything.
    ASSERT_TRUE(desktop().timers().next_due([](HWND) { return true; }).has_value());
    SetFocus(parent());
    pump();
    EXPECT_FALSE(desktop().timers().next_due([](HWND) { return true; }).has_value());
}

TEST_F(EditTest, ALongTextPaintsAsTheFieldShowingOnlyItsTail) {
    // A field at its 32767-character limit, scrolled to its end, shows exactly what a field
    // holding only the last characters shows: only what is visible is laid out and drawn.
    std::string digits;
    for (int i = 0; i < 32767; ++i) {
        digits += static_cast<char>('0' + i % 10);
    }
    SetWindowText(edit_, digits.c_str());
    // Forty characters at 6 pixels are 240, twice the field's width, so this field is scrolled to
    // its end as well and no start of text shows.
    const HWND tail = make("Edit", digits.substr(digits.size() - 40).c_str(),
                           WS_BORDER | ES_AUTOHSCROLL, kId + 1, 10, 50, 120, 24);
    for (HWND field : {edit_, tail}) {
        SetFocus(field);
        press(VK_END);
        pump();
        SetFocus(parent());  // Painted without the focus: no caret, as in a still picture.
        pump();
    }
    const draw::Surface shown = settled_screen();
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Both fields have the same x and size and differ only in y, 10 against 50, so they
            // are compared pixel by pixel.
            ASSERT_EQ(shown.at(screen_x(10 + x), screen_y(10 + y)),
                      shown.at(screen_x(10 + x), screen_y(50 + y)))
                << "at " << x << ", " << y;
        }
    }
}

TEST_F(EditTest, CompositionShowsAtTheCaretUntilCommitted) {
    type("ab");
    press(VK_LEFT);
    pump();
    const std::u32string pending = U"でんき";
    // Here the message carries a pointer to the pending UTF-32 text, so the string must live until
    // SendMessage returns.
    SendMessage(edit_, WM_IME_COMPOSITION, 0, reinterpret_cast<LPARAM>(&pending));
    EXPECT_EQ(text_of(edit_), U"ab") << "not text until committed";
    EXPECT_EQ(buffer_of(edit_).shown_text(), U"aでんきb");
    // Both changes come from typing "ab"; the composition itself raises none.
    EXPECT_EQ(count(EN_CHANGE), 2);

    type("電気");
    EXPECT_EQ(text_of(edit_), U"a電気b");
    EXPECT_TRUE(buffer_of(edit_).composition().empty());
}

TEST_F(EditTest, TheInputMethodsCompositionReachesTheFocusedFieldThroughTheDriver) {
    type("ab");
    screen().compose_text("でんき");
    pump();
    EXPECT_EQ(buffer_of(edit_).shown_text(), U"abでんき");
    EXPECT_EQ(text_of(edit_), U"ab");

    // The composition is emptied before the text is committed, as two separate driver events; the
    // field must end up with the text once.
    screen().compose_text("");
    screen().type_text("電気");
    pump();
    EXPECT_EQ(text_of(edit_), U"ab電気") << "the committed text replaces the composition once";
    EXPECT_TRUE(buffer_of(edit_).composition().empty());
}

TEST_F(EditTest, FocusStartsTextInputForTheInputMethodAndLosingItStops) {
    EXPECT_TRUE(screen().text_input_active());
    const HWND other = make("Edit", "", WS_BORDER, 1001, 10, 50, 120, 24);
    // Focus passes from one edit field to another, so the stop from the field losing it must not
    // outlast the start from the one gaining it.
    SetFocus(other);
    EXPECT_TRUE(screen().text_input_active());
    SetFocus(parent());
    EXPECT_FALSE(screen().text_input_active());
}

TEST_F(EditTest, TabbingIntoAFieldSelectsItsWholeText) {
    const res::DialogTemplate dialog = dialog_template(
        u"Fields", WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
        {item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 50, 50, 14),
         item(kEditClassOrdinal, 1002, u"26", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 60,
              14)});
    const HWND box = create_dialog(dialog, nullptr, &dialog_procedure, 0);
    ASSERT_NE(box, nullptr);
    pump();
    const HWND field = GetDlgItem(box, 1002);
    // OK comes first in the template and so has the first focus; one Tab then reaches the field.
    ASSERT_EQ(GetFocus(), GetDlgItem(box, IDOK));
    MSG message;
    press(VK_TAB);
    // Messages must pass through IsDialogMessage, which turns Tab into a focus move; a plain
    // dispatch would hand the key to the button.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(box, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(selection_of(field), std::make_pair(DWORD{0}, DWORD{2}));
}

}  // namespace
}  // namespace plat::window::controls::test
