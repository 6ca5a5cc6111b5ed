// The window core on a display that lacks a capability (driver.h): one that places top-level
// windows itself, has no popup windows, or does not relate owned windows to their owners.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "desktop_fixture.h"
#include "platform/base/scale_step.h"
#include "platform/draw/classic/colors.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/introspection.h"
#include "platform/window/keyboard_move.h"

namespace plat::window::test {
namespace {

res::DialogTemplate box(const char16_t* caption) {
    return dialog_template(caption, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                           {item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP, 5, 5, 40, 14)});
}

INT_PTR end_on_ok(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// OK, pressed, destroys the dialog, which a test can then see.
INT_PTR destroy_on_ok(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
        DestroyWindow(dialog);
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

class DisplayCapabilitiesTest : public ::testing::Test {
protected:
    void start(driver::headless::HeadlessDriver::Config config) {
        auto driver = std::make_unique<driver::headless::HeadlessDriver>(config);
        display_ = driver.get();
        Desktop::init(std::move(driver), fonts_);
    }
    void TearDown() override { Desktop::reset(); }

    // The driver's record of a window's native window.
    driver::headless::HeadlessDriver::WindowState native(HWND window) {
        return *display_->window_state(window_from(window)->native_window());
    }

    TestFontLibrary fonts_;
    driver::headless::HeadlessDriver* display_ = nullptr;
};

TEST_F(DisplayCapabilitiesTest, EveryDisplayLearnsTheBoundsThePlatformKeeps) {
    for (const bool places : {true, false}) {
        SCOPED_TRACE(places ? "places windows" : "places windows itself");
        start({.places_windows = places});
        const HWND dialog = create_dialog(box(u"Moved"), nullptr, &end_on_ok, 0);
        RECT before{};
        GetWindowRect(dialog, &before);
        const int width = before.right - before.left;
        const int height = before.bottom - before.top;
        MoveWindow(dialog, 40, 30, width, height, TRUE);
        // The platform's own bookkeeping follows the program either way, and the display learns
        // it too: one that places windows itself still places popups relative to their owner.
        const PixelRect moved = introspection::screen_rect(dialog);
        EXPECT_EQ(moved.x, 40);
        EXPECT_EQ(moved.y, 30);
        EXPECT_EQ(native(dialog).bounds.x, 40);
        EXPECT_EQ(native(dialog).bounds.y, 30);
        EXPECT_EQ(introspection::display_places_windows(), places);
        Desktop::reset();
    }
}

TEST_F(DisplayCapabilitiesTest, WithoutPopupWindowsTheMenuIsAnOrdinaryWindowThatStillWorks) {
    start({.popup_windows = false});
    const HWND dialog = create_dialog(box(u"Menu"), nullptr, &end_on_ok, 0);
    driver::WindowRole role = driver::WindowRole::PopupMenu;
    int step = 0;
    display_->set_idle_hook([&] {
        switch (step++) {
            case 0:
                display_->press_key(VK_SPACE, driver::Modifier::Alt);
                return true;
            case 1:
                if (const HWND popup = introspection::open_menu_window()) {
                    role = native(popup).role;
                }
                display_->press_key(VK_ESCAPE);
                return true;
            default:
                return false;
        }
    });
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        if (!IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    EXPECT_EQ(step, 3);
    EXPECT_EQ(role, driver::WindowRole::Normal);
    // The menu closed and handed the activation back to the dialog it belongs to.
    EXPECT_EQ(introspection::open_menu_window(), nullptr);
    EXPECT_EQ(introspection::active_window(), dialog);
}

TEST_F(DisplayCapabilitiesTest, TheOwnerGetsTheFocusBackWhetherOrNotTheDisplayRelatesOwners) {
    for (const bool relates : {true, false}) {
        SCOPED_TRACE(relates ? "relates owners" : "relates no owners");
        start({.relates_owners = relates});
        const HWND owner = create_dialog(box(u"Owner"), nullptr, &end_on_ok, 0);
        const HWND owned = create_dialog(box(u"Owned"), owner, &end_on_ok, 0);
        EXPECT_EQ(native(owned).owner, window_from(owner)->native_window());
        EXPECT_EQ(display_->focused_window(), window_from(owned)->native_window());
        DestroyWindow(owned);
        EXPECT_EQ(introspection::active_window(), owner);
        EXPECT_EQ(display_->focused_window(), window_from(owner)->native_window());
        Desktop::reset();
    }
}

TEST_F(DisplayCapabilitiesTest, AClickOnTheOwnerFocusesItAndLeavesItsOwnedWindowAbove) {
    for (const bool relates : {true, false}) {
        SCOPED_TRACE(relates ? "relates owners" : "relates no owners");
        start({.relates_owners = relates});
        const HWND owner = create_dialog(box(u"Owner"), nullptr, &end_on_ok, 0);
        const HWND owned = create_dialog(box(u"Owned"), owner, &end_on_ok, 0);
        // Side by side, so that the owner's pixels can be clicked.
        RECT at{};
        GetWindowRect(owner, &at);
        MoveWindow(owned, at.right + 20, at.top, at.right - at.left, at.bottom - at.top, TRUE);
        ASSERT_EQ(introspection::active_window(), owned);

        // The owner's client area, away from its button.
        RECT client{};
        GetClientRect(owner, &client);
        POINT click{client.right - 10, client.bottom - 10};
        ClientToScreen(owner, &click);
        display_->click(click.x, click.y);
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }

        const driver::NativeWindow owner_native = window_from(owner)->native_window();
        const driver::NativeWindow owned_native = window_from(owned)->native_window();
        EXPECT_EQ(introspection::active_window(), owner);
        EXPECT_EQ(display_->focused_window(), owner_native);
        const std::vector<driver::NativeWindow> stack = display_->windows_top_first();
        const auto owner_place = std::ranges::find(stack, owner_native);
        const auto owned_place = std::ranges::find(stack, owned_native);
        ASSERT_NE(owner_place, stack.end());
        ASSERT_NE(owned_place, stack.end());
        EXPECT_LT(owned_place - stack.begin(), owner_place - stack.begin())
            << "the owned window is above its owner on the display";
        Desktop::reset();
    }
}

TEST_F(DisplayCapabilitiesTest, WithoutAPrimarySelectionNothingIsOfferedOrPasted) {
    start({.primary_selection = false});
    const HWND dialog = create_dialog(
        dialog_template(u"Fields", WS_POPUP | WS_VISIBLE | DS_SETFONT,
                        {item(kEditClassOrdinal, 1000, u"1200", WS_TABSTOP, 5, 5, 60, 14)}),
        nullptr, &end_on_ok, 0);
    const HWND field = GetDlgItem(dialog, 1000);
    const auto pump = [] {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    };
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 4, 4);
    display_->press_key(VK_HOME, driver::Modifier::Shift);
    pump();
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end - start, 4u) << "the field still selects";
    EXPECT_EQ(display_->primary_selection_text(), "");

    // A middle click on such a display leaves the field as it was.
    display_->set_primary_selection_text("9");
    const PixelRect at = introspection::screen_rect(field);
    display_->click(at.x + at.width / 2, at.y + at.height / 2, driver::MouseButton::Middle);
    pump();
    EXPECT_EQ(GetWindowTextLength(field), 4);
}

// The system menu's Move, keys typed after it: the platform moves the window itself where the
// display has no keyboard move of its own, and no key of the move reaches the dialog (Return would
// press OK and end it).
TEST_F(DisplayCapabilitiesTest, TheSystemMenusMoveMovesTheWindowFromTheKeyboard) {
    constexpr int kStep = KeyboardMove::kStep;
    const struct {
        const char* what;
        std::vector<unsigned> keys;
        int dx;
        int dy;
    } cases[] = {
        {"arrows, then Return", {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, 2 * kStep, kStep},
        {"up and left", {VK_UP, VK_LEFT, VK_LEFT, VK_RETURN}, -2 * kStep, -kStep},
        {"Escape puts it back", {VK_RIGHT, VK_DOWN, VK_ESCAPE}, 0, 0},
        {"other keys move nothing", {'A', VK_TAB, VK_SPACE, VK_RETURN}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({.keyboard_moves = false});
        const HWND dialog = create_dialog(box(u"Moved"), nullptr, &destroy_on_ok, 0);
        const PixelRect before = introspection::screen_rect(dialog);
        std::vector<unsigned> keys = c.keys;
        std::size_t next = 0;
        display_->set_idle_hook([&] {
            if (next == 0) {
                display_->press_key(VK_SPACE, driver::Modifier::Alt);
            } else if (next == 1) {
                display_->type_text("m");  // The menu's access key, as the keyboard types it.
            } else if (next - 2 < keys.size()) {
                display_->press_key(keys[next - 2]);
            } else {
                return false;
            }
            ++next;
            return true;
        });
        MSG message;
        while (GetMessage(&message, nullptr, 0, 0)) {
            if (!IsDialogMessage(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
        ASSERT_TRUE(IsWindow(dialog)) << "a key of the move reached the dialog";
        const PixelRect after = introspection::screen_rect(dialog);
        EXPECT_EQ(after.x, before.x + c.dx);
        EXPECT_EQ(after.y, before.y + c.dy);
        EXPECT_EQ(native(dialog).bounds.x, after.x) << "the display did not learn the move";
        EXPECT_EQ(native(dialog).bounds.y, after.y);
        EXPECT_EQ(native(dialog).keyboard_moves, 0);
        Desktop::reset();
    }
}

// Where the display runs keyboard moves itself (a window manager's), the platform hands the move
// over, takes no keys for it, and follows where the display puts the window.
TEST_F(DisplayCapabilitiesTest, ADisplayWithAKeyboardMoveOfItsOwnIsHandedTheMove) {
    start({.keyboard_moves = true});
    const HWND dialog = create_dialog(box(u"Moved"), nullptr, &destroy_on_ok, 0);
    const PixelRect before = introspection::screen_rect(dialog);
    SendMessage(dialog, WM_SYSCOMMAND, SC_MOVE, 0);
    EXPECT_EQ(native(dialog).keyboard_moves, 1);
    EXPECT_EQ(native(dialog).moves, 0);
    const auto pump = [dialog] {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessage(dialog, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
    };
    display_->move_by_desktop(window_from(dialog)->native_window(), before.x + 30, before.y + 20);
    pump();
    const PixelRect after = introspection::screen_rect(dialog);
    EXPECT_EQ(after.x, before.x + 30);
    EXPECT_EQ(after.y, before.y + 20);
    display_->press_key(VK_RETURN);
    pump();
    EXPECT_FALSE(IsWindow(dialog)) << "Return after the display's move is the dialog's again";
}

// A display that places windows itself and takes no keyboard move (a Wayland compositor) would not
// show a move of the platform's: Move starts none, and the keys after it are the dialog's.
TEST_F(DisplayCapabilitiesTest, WhereTheDisplayPlacesWindowsMoveTakesNoKeys) {
    start({.places_windows = false, .keyboard_moves = false});
    const HWND dialog = create_dialog(box(u"Moved"), nullptr, &destroy_on_ok, 0);
    display_->press_key(VK_RIGHT);
    display_->press_key(VK_RETURN);
    SendMessage(dialog, WM_SYSCOMMAND, SC_MOVE, 0);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    EXPECT_FALSE(IsWindow(dialog)) << "Return after Move is the dialog's";
}

// On a display that shows only whole logical sizes exactly (a Wayland viewport at a fractional
// scale), every top-level window is a whole number of logical units at its scale, however it was
// sized: made, moved by the program, or laid out at a new scale. The window's image and the
// display's record of it have that size.
TEST_F(DisplayCapabilitiesTest, EveryTopLevelSizeIsAWholeNumberOfLogicalUnits) {
    start({.whole_logical_sizes = true});
    const HWND dialog = create_dialog(box(u"Exact"), nullptr, &end_on_ok, 0);
    const auto expect_whole = [&](double scale) {
        const PixelRect bounds = introspection::screen_rect(dialog);
        const int step = whole_pixel_step(scale);
        EXPECT_EQ(bounds.width % step, 0) << bounds.width << " at " << scale;
        EXPECT_EQ(bounds.height % step, 0) << bounds.height << " at " << scale;
        EXPECT_EQ(native(dialog).bounds.width, bounds.width);
        EXPECT_EQ(native(dialog).bounds.height, bounds.height);
    };
    const auto pump = [] {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&message);
        }
    };
    for (const double scale : {1.5, 1.25, 1.75, 2.0, 1.5}) {
        display_->change_scale(window_from(dialog)->native_window(), scale);
        pump();
        expect_whole(scale);
        // Sized by the program to a length that is no whole number of units, it is rounded up.
        const PixelRect bounds = introspection::screen_rect(dialog);
        MoveWindow(dialog, bounds.x, bounds.y, 301, 202, TRUE);
        expect_whole(scale);
        const PixelRect moved = introspection::screen_rect(dialog);
        EXPECT_LT(moved.width - 301, whole_pixel_step(scale));
        EXPECT_LT(moved.height - 202, whole_pixel_step(scale));
    }
}

// A display whose desktop publishes no settings gives the defaults: the classic colours and text
// at the scale alone. One whose desktop does gives them from the start, and the first window
// opens in them, without a change to follow.
TEST_F(DisplayCapabilitiesTest, TheFirstWindowOpensInTheSettingsTheDisplayStartsWith) {
    int widths[2] = {0, 0};
    for (const bool published : {false, true}) {
        SCOPED_TRACE(published ? "settings published" : "no settings");
        driver::headless::HeadlessDriver::Config config;
        if (published) {
            config.settings = {.contrast = driver::Contrast::HighDark,
                               .text_scale = 1.5,
                               .cursor_size = 48,
                               .cursor_theme = "Adwaita"};
        }
        start(config);
        const HWND dialog = create_dialog(box(u"Settings"), nullptr, &end_on_ok, 0);
        widths[published ? 1 : 0] = introspection::screen_rect(dialog).width;
        const auto scheme =
            published ? draw::classic::Scheme::HighContrastDark : draw::classic::Scheme::Classic;
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE),
                  draw::classic::to_colorref(draw::classic::colors(scheme).face));
        EXPECT_EQ(introspection::desktop_settings().text_scale, published ? 1.5 : 1.0);
        // The display hears of the pointer as the desktop starts.
        EXPECT_EQ(display_->pointer_style(),
                  published ? std::pair(48, std::string("Adwaita")) : std::pair(24, std::string()));
        Desktop::reset();
    }
    EXPECT_GE(widths[1], widths[0] * 135 / 100);
}

}  // namespace
}  // namespace plat::window::test
