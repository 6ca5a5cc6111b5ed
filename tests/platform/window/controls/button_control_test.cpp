/*
 * Drives a push button with mouse, keyboard and messages, and checks the clicks its parent
 * receives. Input goes to the simulated screen and takes effect when the test pumps messages, so
 * each check follows a pump. Sent messages act at once and need none. Appearance is checked by
 * comparing a pixel of the settled screen.
 */
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/draw/classic/colors.h"

namespace plat::window::controls::test {
namespace {

constexpr int kId = 7;

// A push button at (20, 20), 80 x 24, in the parent's client area.
class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        button_ = make("Button", "OK", WS_TABSTOP | BS_PUSHBUTTON, kId, 20, 20, 80, 24);
        // Each test counts from zero, whatever was recorded while the button was made.
        notifications().clear();
    }

    HWND button_ = nullptr;
    // The button covers client x 20 to 99 and y 20 to 43, so (60, 32) is inside and x = 200 is
    // outside. On the screen the inside point is (160, 132).
    const int inside_x_ = screen_x(60);
    const int inside_y_ = screen_y(32);
    const int outside_x_ = screen_x(200);
};

TEST_F(ButtonTest, PressAndReleaseInsideClicksOnce) {
    screen().click(inside_x_, inside_y_);
    pump();
    EXPECT_EQ(notifications(), (std::vector<Notification>{{kId, BN_CLICKED}}));
    EXPECT_EQ(GetFocus(), button_) << "a press takes the focus";
    EXPECT_EQ(GetCapture(), nullptr) << "the release gives the mouse back";
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotClickAndReturningInsideDoes) {
    screen().mouse_down(inside_x_, inside_y_);
    screen().mouse_move(outside_x_, inside_y_);
    pump();
    EXPECT_EQ(SendMessage(button_, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u)
        << "moving out while held unpushes the button";
    screen().mouse_up(outside_x_, inside_y_);
    pump();
    EXPECT_EQ(count(BN_CLICKED), 0);

    // The first press left the count at 0, so the 1 below belongs to this press alone, which
    // leaves the button and comes back before the release.
    screen().mouse_down(inside_x_, inside_y_);
    screen().mouse_move(outside_x_, inside_y_);
    screen().mouse_move(inside_x_, inside_y_);
    screen().mouse_up(inside_x_, inside_y_);
    pump();
    EXPECT_EQ(count(BN_CLICKED), 1);
}

TEST_F(ButtonTest, SpaceClicksTheFocusedButtonOnRelease) {
    SetFocus(button_);
    screen().key_down(VK_SPACE);
    pump();
    EXPECT_EQ(count(BN_CLICKED), 0) << "nothing until Space is released";
    EXPECT_NE(SendMessage(button_, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u);
    screen().key_up(VK_SPACE);
    pump();
    EXPECT_EQ(count(BN_CLICKED), 1);
}

TEST_F(ButtonTest, LosingTheFocusCancelsASpacePress) {
    // This button takes the focus before Space is released and so receives a release without a
    // press. The count does not look at identifiers, so zero means that neither button clicked.
    const HWND other = make("Button", "Other", BS_PUSHBUTTON, 8, 120, 20, 80, 24);
    SetFocus(button_);
    screen().key_down(VK_SPACE);
    pump();
    SetFocus(other);
    screen().key_up(VK_SPACE);
    pump();
    EXPECT_EQ(count(BN_CLICKED), 0);
}

TEST_F(ButtonTest, DisabledButtonIgnoresTheMouseAndBmClick) {
    EnableWindow(button_, FALSE);
    screen().click(inside_x_, inside_y_);
    pump();
    SendMessage(button_, BM_CLICK, 0, 0);
    EXPECT_EQ(count(BN_CLICKED), 0);

    // The same message clicks once the button is enabled again, which shows that the zero above
    // came from the disabling.
    EnableWindow(button_, TRUE);
    SendMessage(button_, BM_CLICK, 0, 0);
    EXPECT_EQ(count(BN_CLICKED), 1);
}

TEST_F(ButtonTest, StyleDecidesTheDialogCodeAndTheDefaultOutline) {
    EXPECT_EQ(SendMessage(button_, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // The pixel is the button's top left corner, where the outline of a default button is drawn.
    const draw::Pixel normal_corner = settled_screen().at(screen_x(20), screen_y(20));

    SendMessage(button_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button_, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtr(button_, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    const draw::Pixel default_corner = settled_screen().at(screen_x(20), screen_y(20));
    EXPECT_NE(normal_corner, default_corner) << "the default button gets its outline";
    EXPECT_EQ(default_corner, 0xFF000000u);

    // Going back to the plain style must also erase the outline, so the corner has to match the
    // pixel taken at the start.
    SendMessage(button_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button_, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(settled_screen().at(screen_x(20), screen_y(20)), normal_corner);
}

}  // namespace
}  // namespace plat::window::controls::test
