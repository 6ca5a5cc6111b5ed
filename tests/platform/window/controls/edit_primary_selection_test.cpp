// The edit field and the display's primary selection: text the user selects is offered, and a
// middle click pastes the primary selection where it clicks.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "control_fixture.h"
#include "platform/draw/classic/edit_field.h"
#include "platform/text/code_page_932.h"

namespace plat::window::controls::test {
namespace {

constexpr int kFirstId = 1000;
constexpr int kSecondId = 1001;
constexpr int kFieldY = 10;
constexpr int kFirstX = 10;
constexpr int kSecondX = 150;

std::u32string text_of(HWND window) {
    char buffer[512] = {};
    GetWindowText(window, buffer, sizeof buffer);
    return text::from_cp932(buffer);
}

// Two fields side by side, each 120 x 24; the first has the focus and holds "1200".
class PrimarySelectionTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        first_ = make("Edit", "1200", WS_BORDER | WS_TABSTOP, kFirstId, kFirstX, kFieldY, 120, 24);
        second_ = make("Edit", "", WS_BORDER | WS_TABSTOP, kSecondId, kSecondX, kFieldY, 120, 24);
        SetFocus(first_);
        pump();
        notifications().clear();
    }

    // Screen x of the boundary before character `index` of the field at client x `field_x`.
    int x_before(int field_x, int index) {
        const auto font = desktop().fonts().ui_font();
        const PixelRect area = draw::classic::edit_text_area({0, 0, 120, 24}, *font);
        return screen_x(field_x + area.x + index * font->text_width(U"0"));
    }

    void middle_click(int x) {
        screen().click(x, screen_y(kFieldY + 12), driver::MouseButton::Middle);
        pump();
    }

    HWND first_ = nullptr;
    HWND second_ = nullptr;
};

TEST_F(PrimarySelectionTest, WhatTheUserSelectsIsOfferedAndAMiddleClickPastesItThere) {
    press(VK_HOME);
    press(VK_RIGHT);
    pump();
    EXPECT_EQ(screen().primary_selection_text(), "") << "a caret move offers nothing";
    press(VK_END, driver::Modifier::Shift);
    pump();
    EXPECT_EQ(screen().primary_selection_text(), "200");

    SetWindowText(second_, "ab");
    middle_click(x_before(kSecondX, 1));
    EXPECT_EQ(text_of(second_), U"a200b");
    EXPECT_EQ(GetFocus(), second_);
    EXPECT_EQ(count(EN_CHANGE), 2) << "one for the text set, one for the paste";
    SendMessage(second_, EM_UNDO, 0, 0);
    EXPECT_EQ(text_of(second_), U"ab") << "the paste is undone as a paste";
    EXPECT_EQ(text_of(first_), U"1200") << "the field that offered is untouched";
}

TEST_F(PrimarySelectionTest, OnlyTheUsersSelectionsAreOffered) {
    // The program's own selection and an empty one are not offered.
    SendMessage(first_, EM_SETSEL, 0, -1);
    pump();
    EXPECT_EQ(screen().primary_selection_text(), "");
    // Select all by key is the user's doing.
    press('A', driver::Modifier::Ctrl);
    pump();
    EXPECT_EQ(screen().primary_selection_text(), "1200");
    // A drag offers what it selected once the button comes up.
    const int y = screen_y(kFieldY + 12);
    screen().mouse_down(x_before(kFirstX, 1), y);
    screen().mouse_move(x_before(kFirstX, 3), y);
    screen().mouse_up(x_before(kFirstX, 3), y);
    pump();
    EXPECT_EQ(screen().primary_selection_text(), "20");
    // A plain click empties the selection but keeps what was offered.
    screen().click(x_before(kFirstX, 2), y);
    pump();
    EXPECT_EQ(screen().primary_selection_text(), "20");
}

TEST_F(PrimarySelectionTest, APasteLongerThanTheLimitIsCutAsACtrlVIs) {
    SendMessage(second_, EM_LIMITTEXT, 3, 0);
    screen().set_primary_selection_text("12345\nsecond line");
    middle_click(x_before(kSecondX, 0));
    EXPECT_EQ(text_of(second_), U"123");
    EXPECT_EQ(count(EN_MAXTEXT), 1);
    EXPECT_EQ(count(EN_CHANGE), 1);
}

TEST_F(PrimarySelectionTest, WithoutAPrimarySelectionOrOnAReadOnlyFieldNothingHappens) {
    SetWindowText(second_, "ab");
    SendMessage(second_, EM_SETSEL, 0, 2);
    notifications().clear();
    middle_click(x_before(kSecondX, 1));
    EXPECT_EQ(text_of(second_), U"ab");
    EXPECT_EQ(GetFocus(), first_) << "the click takes no focus";
    EXPECT_TRUE(notifications().empty());

    screen().set_primary_selection_text("9");
    SetWindowLongPtr(second_, GWL_STYLE, GetWindowLongPtr(second_, GWL_STYLE) | ES_READONLY);
    middle_click(x_before(kSecondX, 1));
    EXPECT_EQ(text_of(second_), U"ab");
}

}  // namespace
}  // namespace plat::window::controls::test
