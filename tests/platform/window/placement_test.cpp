#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "platform/window/dialog_manager.h"

namespace plat::window::test {
namespace {

// The headless screen is 1024 x 768 with a work area of 1024 x 728 at (0, 0).
constexpr PixelRect kWorkArea{0, 0, 1024, 728};

DWORD style(bool visible) {
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT |
           (visible ? WS_VISIBLE : 0);
}

res::DialogTemplate box(bool visible, short cx = 120, short cy = 60) {
    return dialog_template(
        u"Box", style(visible),
        {item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 50, 14)}, cx,
        cy);
}

// What the dialog procedure does during initialisation.
enum class OnInit { Nothing, Show, Move };
OnInit g_on_init = OnInit::Nothing;

INT_PTR CALLBACK_init(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND) {
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
    }
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    if (g_on_init == OnInit::Show) {
        ShowWindow(dialog, SW_SHOW);
    } else if (g_on_init == OnInit::Move) {
        RECT r;
        GetWindowRect(dialog, &r);
        MoveWindow(dialog, 5, 6, r.right - r.left, r.bottom - r.top, FALSE);
    }
    return TRUE;
}

class PlacementTest : public DesktopTest {
public:
    void TearDown() override {
        g_on_init = OnInit::Nothing;
        DesktopTest::TearDown();
    }
    static PixelRect rect_of(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        return to_pixel_rect(r);
    }
    // Where centring puts a rectangle of this size over `around`, inside the work area.
    static POINT centred(const PixelRect& size, const PixelRect& around) {
        int x = (2 * around.x + around.width) / 2 - size.width / 2;
        int y = (2 * around.y + around.height) / 2 - size.height / 2;
        x = std::max(kWorkArea.x, std::min(x, kWorkArea.x + kWorkArea.width - size.width));
        y = std::max(kWorkArea.y, std::min(y, kWorkArea.y + kWorkArea.height - size.height));
        return {x, y};
    }
    HWND open_main(int x, int y) {
        const HWND main = create_dialog(box(true, 200, 150), nullptr, &CALLBACK_init, 0);
        const PixelRect r = rect_of(main);
        MoveWindow(main, x, y, r.width, r.height, TRUE);
        return main;
    }
    // Runs `t` modally over `owner` and reports where it stood while running.
    PixelRect placed_modally(const res::DialogTemplate& t, HWND owner) {
        PixelRect seen{};
        script({[&] {
                    seen = rect_of(GetActiveWindow());
                    press(VK_ESCAPE);
                },
                [] {}});
        EXPECT_EQ(DialogManager::run_modal(t, owner, &CALLBACK_init, 0), IDCANCEL);
        return seen;
    }
};

TEST_F(PlacementTest, AnUnownedDialogIsCentredOnTheWorkArea) {
    const HWND dialog = create_dialog(box(true), nullptr, &CALLBACK_init, 0);
    const PixelRect r = rect_of(dialog);
    const POINT expected = centred(r, kWorkArea);
    EXPECT_EQ(r.x, expected.x);
    EXPECT_EQ(r.y, expected.y);
    EXPECT_GT(r.width, 0);
}

TEST_F(PlacementTest, AModalDialogIsCentredOverItsOwner) {
    const HWND main = open_main(100, 80);
    const PixelRect placed = placed_modally(box(false), main);
    const POINT expected = centred(placed, rect_of(main));
    EXPECT_EQ(placed.x, expected.x);
    EXPECT_EQ(placed.y, expected.y);
}

// The desktop moves the window itself (a window manager's drag, another program's request), twice
// before the program looks: the platform takes each place from the display without sending a move
// back, which would pull the window to where it was a moment ago; what opens over it then is
// centred on where it is now.
TEST_F(PlacementTest, ADialogIsCentredOverWhereTheDesktopMovedItsOwner) {
    const HWND main = open_main(100, 80);
    const driver::NativeWindow native = window_from(main)->native_window();
    const int moves = screen().window_state(native)->moves;
    screen().move_by_desktop(native, 500, 200);
    screen().move_by_desktop(native, 640, 360);
    pump();
    const PixelRect moved = rect_of(main);
    EXPECT_EQ(moved.x, 640);
    EXPECT_EQ(moved.y, 360);
    EXPECT_EQ(screen().window_state(native)->moves, moves) << "the platform moved it back";
    EXPECT_EQ(screen().window_state(native)->bounds.x, 640);
    const PixelRect placed = placed_modally(box(false), main);
    const POINT expected = centred(placed, moved);
    EXPECT_EQ(placed.x, expected.x);
    EXPECT_EQ(placed.y, expected.y);
}

TEST_F(PlacementTest, ADialogOverAnOwnerAtTheEdgeStaysInsideTheWorkArea) {
    const HWND main = open_main(900, 650);
    const PixelRect placed = placed_modally(box(false, 235, 55), main);
    EXPECT_EQ(placed.x + placed.width, kWorkArea.width);
    EXPECT_EQ(placed.y + placed.height, kWorkArea.height);
}

TEST_F(PlacementTest, AHiddenOrMinimisedOwnerSendsTheDialogToTheWorkArea) {
    const HWND main = open_main(20, 30);
    ShowWindow(main, SW_MINIMIZE);
    const PixelRect placed = placed_modally(box(false), main);
    const POINT expected = centred(placed, kWorkArea);
    EXPECT_EQ(placed.x, expected.x);
    EXPECT_EQ(placed.y, expected.y);
}

TEST_F(PlacementTest, CentringIsSkippedWhenTheTemplateOrTheInitialisationPlacesTheDialog) {
    const HWND main = open_main(100, 80);
    const POINT owner_client = [&] {
        POINT p{0, 0};
        ClientToScreen(main, &p);
        return p;
    }();
    // A template position, a placement style, an enabled owner, showing or moving during
    // initialisation: each leaves the dialog where the template or the program put it.
    res::DialogTemplate positioned = box(false);
    positioned.x = 8;
    positioned.y = 16;
    const PixelRect at_template = placed_modally(positioned, main);
    EXPECT_EQ(at_template.x, owner_client.x + DialogManager::mul_div(8, 6, 4));
    EXPECT_EQ(at_template.y, owner_client.y + DialogManager::mul_div(16, 12, 8));

    res::DialogTemplate absolute = box(false);
    absolute.style |= DS_ABSALIGN;
    EXPECT_EQ(placed_modally(absolute, main).x, 0);

    const HWND modeless = create_dialog(box(true), main, &CALLBACK_init, 0);
    EXPECT_EQ(rect_of(modeless).x, owner_client.x);  // The owner is enabled: not modal.
    DestroyWindow(modeless);

    g_on_init = OnInit::Show;
    EXPECT_EQ(placed_modally(box(false), main).x, owner_client.x);
    g_on_init = OnInit::Move;
    EXPECT_EQ(placed_modally(box(false), main).x, 5);
}

TEST_F(PlacementTest, DialogUnitsFollowTheTemplateFont) {
    // The test fonts are boxes: 9 points make a 12-pixel em, base units 6 x 12.
    const HWND dialog = create_dialog(box(false), nullptr, &CALLBACK_init, 0);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, DialogManager::mul_div(120, 6, 4));
    EXPECT_EQ(client.bottom, DialogManager::mul_div(60, 12, 8));
    RECT button;
    GetWindowRect(GetDlgItem(dialog, IDOK), &button);
    EXPECT_EQ(button.right - button.left, DialogManager::mul_div(50, 6, 4));
    EXPECT_EQ(button.bottom - button.top, DialogManager::mul_div(14, 12, 8));
    RECT mapped{10, 10, 60, 24};
    MapDialogRect(dialog, &mapped);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    EXPECT_EQ(button.left - origin.x, mapped.left);
    EXPECT_EQ(button.top - origin.y, mapped.top);
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
    EXPECT_EQ(DialogManager::mul_div(5, 6, 4), 8);    // 7.5
    EXPECT_EQ(DialogManager::mul_div(3, 6, 4), 5);    // 4.5
    EXPECT_EQ(DialogManager::mul_div(-5, 6, 4), -8);  // -7.5
    EXPECT_EQ(DialogManager::mul_div(7, 13, 8), 11);  // 11.375
    EXPECT_EQ(DialogManager::mul_div(1, 1, 0), -1);
}

}  // namespace
}  // namespace plat::window::test
