/*
 * Checks the message box as a modal dialog: its icon, its position, how it is dismissed and what
 * state its owner is left in. MessageBox returns only after the box has closed, so each test first
 * queues a script step that inspects the open box and then dismisses it. The step copies what it
 * finds into locals, which are checked after the call.
 */
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/introspection.h"
#include "platform/window/message_box.h"

namespace plat::window::test {
namespace {

// TRUE for WM_INITDIALOG lets the dialog manager set the first focus. Other messages get FALSE and
// so the default processing.
INT_PTR CALLBACK_owner(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

class MessageBoxTest : public DesktopTest {
public:
    HWND open_owner() {
        const res::DialogTemplate t = dialog_template(
            u"Quorvane",
            WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
            {item(kEditClassOrdinal, 1000, u"", WS_TABSTOP, 10, 10, 50, 14)}, 200, 120);
        // The edit field 1000 is the only control, so it holds the focus before a box opens.
        const HWND owner = create_dialog(t, nullptr, &CALLBACK_owner, 0);
        pump_dialog(owner);
        return owner;
    }
};

TEST(MessageBoxIcon, TheTypeChoosesTheIcon) {
    using draw::classic::MessageIcon;
    // MB_OK is 0, so cases with and without it differ only in their icon bits.
    const struct {
        UINT type;
        MessageIcon icon;
    } cases[] = {
        {MB_OK | MB_ICONHAND, MessageIcon::Error},
        {MB_ICONQUESTION, MessageIcon::Question},
        {MB_OK | MB_ICONEXCLAMATION, MessageIcon::Warning},
        {MB_ICONASTERISK, MessageIcon::Information},
        {MB_OK, MessageIcon::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageBoxDialog::icon_of(c.type), c.icon) << c.type;
    }
}

TEST_F(MessageBoxTest, ShowsOverItsDisabledOwnerAndEveryDismissalGivesOk) {
    const HWND owner = open_owner();
    // Each way gets the fixture and the box's handle. The keys go to whatever has the focus, while
    // the close command is posted to the box itself.
    const std::vector<std::pair<const char*, std::function<void(MessageBoxTest&, HWND)>>> ways = {
        {"Enter", [](MessageBoxTest& t, HWND) { t.press(VK_RETURN); }},
        {"Escape", [](MessageBoxTest& t, HWND) { t.press(VK_ESCAPE); }},
        {"Space", [](MessageBoxTest& t, HWND) { t.press(VK_SPACE); }},
        {"close", [](MessageBoxTest&, HWND box) { PostMessage(box, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [](MessageBoxTest& t, HWND) { t.press(VK_F4, driver::Modifier::Alt); }},
    };
    for (const auto& [name, dismiss] : ways) {
        HWND box = nullptr;
        bool owner_disabled = false;
        std::string label;
        std::string caption;
        // A structured binding cannot be captured directly in C++17, so the lambda takes its own
        // copy of dismiss. The box is the active window when the step runs.
        script({[&, dismiss = dismiss] {
            box = GetActiveWindow();
            caption = introspection::text(box);
            owner_disabled = !IsWindowEnabled(owner);
            // The first child of the box is the control that shows the message.
            label = introspection::text(GetWindow(box, GW_CHILD));
            dismiss(*this, box);
        }});
        const int result =
            MessageBox(owner, "Failed to launch help.", "Quorvane", MB_OK | MB_ICONEXCLAMATION);
        // With OK as the only button, Escape and closing also give IDOK, not a cancel result.
        EXPECT_EQ(result, IDOK) << name;
        EXPECT_NE(box, owner) << name;
        EXPECT_EQ(caption, "Quorvane") << name;
        EXPECT_EQ(label, "Failed to launch help.") << name;
        EXPECT_TRUE(owner_disabled) << name;
        EXPECT_FALSE(IsWindow(box)) << name;
        // By the time the call returns, the owner must be enabled and active again, with the focus
        // back in its edit field.
        EXPECT_TRUE(IsWindowEnabled(owner)) << name;
        EXPECT_EQ(GetActiveWindow(), owner) << name;
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), 1000) << name;
    }
}

TEST_F(MessageBoxTest, IsCentredOverTheOwnerAndDrawsItsIcon) {
    const HWND owner = open_owner();
    PixelRect box_rect{};
    PixelRect owner_rect = introspection::screen_rect(owner);
    bool icon_drawn = false;
    script({[&] {
        const HWND box = GetActiveWindow();
        box_rect = introspection::screen_rect(box);
        // Somewhere inside the icon area the picture is no longer the dialog face.
        const draw::Surface picture = screen().screenshot();
        const PixelRect client = introspection::client_screen_rect(box);
        // The reference colour comes from the lower left corner of the client area, two pixels in.
        const draw::Pixel face = picture.at(client.x + 2, client.y + client.height - 2);
        // Scans the 32 by 32 area that starts at 11, 11 in the client area and stops at the first
        // pixel that differs from the face.
        for (int y = 0; y < 32 && !icon_drawn; ++y) {
            for (int x = 0; x < 32 && !icon_drawn; ++x) {
                icon_drawn = picture.at(client.x + 11 + x, client.y + 11 + y) != face;
            }
        }
        press(VK_RETURN);
    }});
    MessageBox(owner, "text", "caption", MB_ICONEXCLAMATION);
    EXPECT_EQ(box_rect.x + box_rect.width / 2, owner_rect.x + owner_rect.width / 2);
    // Halving an odd height drops half a pixel, as 101 / 2 gives 50, so one pixel of difference is
    // allowed.
    EXPECT_NEAR(box_rect.y + box_rect.height / 2, owner_rect.y + owner_rect.height / 2, 1);
    EXPECT_TRUE(icon_drawn);
}

TEST_F(MessageBoxTest, WithoutAnOwnerItIsCentredOnTheWorkArea) {
    PixelRect box_rect{};
    script({[&] {
        box_rect = introspection::screen_rect(GetActiveWindow());
        press(VK_ESCAPE);
    }});
    // Also covers a null caption and a text of two lines.
    EXPECT_EQ(MessageBox(nullptr, "a\nsecond line", nullptr, MB_OK), IDOK);
    const PixelRect area = introspection::work_area();
    // The centre is taken from the area's size alone, which fits a work area that starts at 0, 0.
    EXPECT_NEAR(box_rect.x + box_rect.width / 2, area.width / 2, 1);
    EXPECT_NEAR(box_rect.y + box_rect.height / 2, area.height / 2, 1);
}

}  // namespace
}  // namespace plat::window::test
