#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desktop_fixture.h"
#include "platform/draw/classic/metrics.h"
#include "platform/draw/display_scale.h"
#include "platform/draw/scale_scope.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/introspection.h"

namespace plat::window::test {
namespace {

constexpr int kEditId = 100;
constexpr int kLabelId = 101;

res::DialogTemplate form() {
    return dialog_template(
        u"Form", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        {item(kStaticClassOrdinal, kLabelId, u"Name", 0, 7, 9, 30, 8),
         item(kEditClassOrdinal, kEditId, u"", WS_TABSTOP | WS_BORDER, 40, 7, 80, 14),
         item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 40, 50, 14)},
        130, 62);
}

INT_PTR CALLBACK_plain_dialog(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

PixelRect rect_of(HWND window) {
    return window_from(window)->bounds();
}

PixelRect client_of(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return to_pixel_rect(r);
}

// What a window's procedure saw: the scale in effect and the caption's height at it.
struct Seen {
    UINT message;
    double scale;
    int caption_height;
};
std::vector<Seen>* g_seen = nullptr;

LRESULT CALLBACK_watcher(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (g_seen && (message == WM_DPICHANGED || message == WM_PAINT || message == WM_SIZE)) {
        g_seen->push_back(
            {message, draw::display_scale(), draw::classic::metrics().caption_height});
    }
    return DefWindowProc(window, message, wparam, lparam);
}

class ScaleChangeTest : public DesktopTest {
public:
    void SetUp() override {
        DesktopTest::SetUp();
        g_seen = &seen_;
        WNDCLASS watcher{};
        watcher.lpfnWndProc = &CALLBACK_watcher;
        watcher.lpszClassName = "Watcher";
        ASSERT_NE(RegisterClass(&watcher), 0);
    }
    void TearDown() override {
        g_seen = nullptr;
        DesktopTest::TearDown();
    }

    // The display shows the window at `scale`; the core handles it and presents the result.
    void show_at(HWND top_level, double scale) {
        screen().change_scale(window_from(top_level)->native_window(), scale);
        pump();
        desktop().present_pending();
    }
    driver::headless::HeadlessDriver::WindowState native(HWND window) {
        return *screen().window_state(window_from(window)->native_window());
    }

    std::vector<Seen> seen_;
};

struct Layout {
    PixelRect dialog;
    PixelRect client;
    std::vector<PixelRect> items;
    int font_height;
    int font_width;  // The average character width: the horizontal base unit.
};

Layout layout_of(HWND dialog) {
    const auto& font = window_from(dialog)->font();
    Layout layout{
        rect_of(dialog), client_of(dialog), {}, font->height(), font->average_char_width()};
    for (int id : {kLabelId, kEditId, IDOK}) {
        layout.items.push_back(rect_of(GetDlgItem(dialog, id)));
    }
    return layout;
}

void expect_same(const PixelRect& a, const PixelRect& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
}

// Within a pixel or two of `at_one` grown by the change of the base units (dialog units round
// on their own).
void expect_near(const PixelRect& actual, const Layout& now, const Layout& one,
                 const PixelRect& at_one) {
    const double across = static_cast<double>(now.font_width) / one.font_width;
    const double down = static_cast<double>(now.font_height) / one.font_height;
    EXPECT_NEAR(actual.x, at_one.x * across, 2.0);
    EXPECT_NEAR(actual.y, at_one.y * down, 2.0);
    EXPECT_NEAR(actual.width, at_one.width * across, 2.0);
    EXPECT_NEAR(actual.height, at_one.height * down, 2.0);
}

TEST_F(ScaleChangeTest, ADialogIsLaidOutAnewAtEachScaleAndBackExactly) {
    const HWND dialog = create_dialog(form(), nullptr, &CALLBACK_plain_dialog, 0);
    ASSERT_NE(dialog, nullptr);
    desktop().present_pending();
    const Layout at_one = layout_of(dialog);
    ASSERT_EQ(at_one.font_height, 12);

    for (const double scale : {1.5, 2.0, 1.25, 1.0, 2.0, 1.0}) {
        SCOPED_TRACE(scale);
        show_at(dialog, scale);
        const Layout now = layout_of(dialog);
        EXPECT_EQ(window_from(dialog)->scale(), scale);
        EXPECT_EQ(window_from(GetDlgItem(dialog, kEditId))->scale(), scale);
        // The dialog font at the new scale, handed to the items that had the dialog's font.
        EXPECT_EQ(now.font_height, static_cast<int>(std::lround(12 * scale)));
        EXPECT_EQ(window_from(GetDlgItem(dialog, kEditId))->font(), window_from(dialog)->font());
        // The items follow the new base units.
        for (std::size_t i = 0; i < now.items.size(); ++i) {
            expect_near(now.items[i], now, at_one, at_one.items[i]);
        }
        // The top-left corner stays; the frame is the new scale's.
        EXPECT_EQ(now.dialog.x, at_one.dialog.x);
        EXPECT_EQ(now.dialog.y, at_one.dialog.y);
        {
            const draw::ScaleScope at_scale(scale);
            EXPECT_EQ(now.dialog.width - now.client.width,
                      2 * draw::classic::metrics().frame_width);
        }
        // The display gets an image of the new pixel size.
        const auto shown = native(dialog);
        EXPECT_EQ(shown.image.width, now.dialog.width);
        EXPECT_EQ(shown.image.height, now.dialog.height);
        EXPECT_EQ(shown.scale, scale);
        if (scale == 1.0) {
            expect_same(now.dialog, at_one.dialog);
            expect_same(now.client, at_one.client);
            for (std::size_t i = 0; i < now.items.size(); ++i) {
                expect_same(now.items[i], at_one.items[i]);
            }
        }
    }
}

// Laid out anew at each scale, the dialog is the size its template has at that scale, the very
// size and layout of the same dialog made afresh there (opened over an owner at that scale):
// nothing of it cut off, no band left over.
TEST_F(ScaleChangeTest, ADialogTakesTheSizeItsTemplateHasAtTheNewScale) {
    const HWND dialog = create_dialog(form(), nullptr, &CALLBACK_plain_dialog, 0);
    ASSERT_NE(dialog, nullptr);
    const PixelRect start = rect_of(dialog);
    for (const double scale : {2.0, 1.5, 1.0, 1.25, 1.75, 1.0}) {
        SCOPED_TRACE(scale);
        show_at(dialog, scale);
        const Layout now = layout_of(dialog);
        const HWND owner = CreateWindowEx(0, "Watcher", "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                          0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        show_at(owner, scale);
        const HWND fresh = create_dialog(form(), owner, &CALLBACK_plain_dialog, 0);
        ASSERT_NE(fresh, nullptr);
        const Layout made = layout_of(fresh);
        EXPECT_EQ(now.dialog.width, made.dialog.width);
        EXPECT_EQ(now.dialog.height, made.dialog.height);
        EXPECT_EQ(now.client.width, made.client.width);
        EXPECT_EQ(now.client.height, made.client.height);
        for (std::size_t i = 0; i < now.items.size(); ++i) {
            expect_same(now.items[i], made.items[i]);
        }
        // The corner stays where it was.
        EXPECT_EQ(now.dialog.x, start.x);
        EXPECT_EQ(now.dialog.y, start.y);
        DestroyWindow(fresh);
        DestroyWindow(owner);
        pump();
    }
}

// Sized by the program, a dialog is no longer its template's size: a change of scale keeps it
// as large to the eye instead.
TEST_F(ScaleChangeTest, ADialogTheProgramSizedKeepsItsSizeToTheEye) {
    const HWND dialog = create_dialog(form(), nullptr, &CALLBACK_plain_dialog, 0);
    const PixelRect at_one = rect_of(dialog);
    MoveWindow(dialog, at_one.x, at_one.y, 300, 200, TRUE);
    show_at(dialog, 2.0);
    expect_same(rect_of(dialog), {at_one.x, at_one.y, 600, 400});
}

TEST_F(ScaleChangeTest, AnItemTheProgramMovedIsScaledFromWhereItIs) {
    const HWND dialog = create_dialog(form(), nullptr, &CALLBACK_plain_dialog, 0);
    const HWND ok = GetDlgItem(dialog, IDOK);
    MoveWindow(ok, 10, 20, 60, 24, TRUE);
    show_at(dialog, 2.0);
    // The base units double exactly (box fonts of 12 and 24 pixels), and so does the button.
    expect_same(rect_of(ok), {20, 40, 120, 48});
}

TEST_F(ScaleChangeTest, EachWindowIsHandledAndDrawnAtItsOwnScale) {
    const HWND left = CreateWindowEx(0, "Watcher", "Left", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10,
                                     10, 200, 150, nullptr, nullptr, nullptr, nullptr);
    const HWND right = CreateWindowEx(0, "Watcher", "Right", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                      300, 10, 200, 150, nullptr, nullptr, nullptr, nullptr);
    pump();
    desktop().present_pending();
    const PixelRect client_before = client_of(left);
    const int caption_at_one = draw::classic::metrics().caption_height;
    seen_.clear();

    show_at(left, 2.0);
    ASSERT_FALSE(seen_.empty());
    EXPECT_EQ(seen_.front().message, static_cast<UINT>(WM_DPICHANGED));
    for (const Seen& seen : seen_) {
        EXPECT_EQ(seen.scale, 2.0);
        EXPECT_EQ(seen.caption_height, 2 * caption_at_one);
    }
    // A plain window takes the suggested rectangle: it doubles, its corner stays, and its client
    // area is what the frame at the new scale leaves.
    expect_same(rect_of(left), {10, 10, 400, 300});
    const PixelRect client_after = client_of(left);
    EXPECT_NEAR(client_after.width, 2 * client_before.width, 2);
    EXPECT_NEAR(client_after.height, 2 * client_before.height, 2);
    // Outside every window the desktop's scale holds; the other window keeps it.
    EXPECT_EQ(draw::display_scale(), 1.0);
    seen_.clear();
    InvalidateRect(right, nullptr, TRUE);
    pump();
    ASSERT_FALSE(seen_.empty());
    EXPECT_EQ(seen_.back().scale, 1.0);
    EXPECT_EQ(seen_.back().caption_height, caption_at_one);

    // A window it owns opens at its scale, and so does a dialog it owns.
    const HWND owned = CreateWindowEx(0, "Watcher", "Owned", WS_POPUP | WS_CAPTION, 0, 0, 50, 50,
                                      left, nullptr, nullptr, nullptr);
    EXPECT_EQ(window_from(owned)->scale(), 2.0);
    const HWND dialog = create_dialog(form(), left, &CALLBACK_plain_dialog, 0);
    EXPECT_EQ(window_from(dialog)->scale(), 2.0);
    EXPECT_EQ(window_from(dialog)->font()->height(), 24);
    EXPECT_EQ(native(dialog).scale, 2.0);

    // Nothing happens for the scale a window already has.
    seen_.clear();
    show_at(left, 2.0);
    EXPECT_TRUE(seen_.empty());
}

TEST_F(ScaleChangeTest, APlainWindowComesBackToItsSizeAndAResizeStartsAfresh) {
    const HWND window = CreateWindowEx(0, "Watcher", "Plain", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                       10, 20, 201, 151, nullptr, nullptr, nullptr, nullptr);
    pump();
    // Each size is the one at scale 1 scaled and rounded, never the last one's rounding scaled.
    const struct {
        double scale;
        PixelRect bounds;
    } steps[] = {{1.25, {10, 20, 251, 189}},
                 {1.75, {10, 20, 352, 264}},
                 {1.5, {10, 20, 302, 227}},
                 {1.0, {10, 20, 201, 151}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.scale);
        show_at(window, step.scale);
        expect_same(rect_of(window), step.bounds);
        EXPECT_EQ(native(window).image.width, step.bounds.width);
    }
    // Sized by the program at scale 2, the window starts from that size.
    show_at(window, 2.0);
    MoveWindow(window, 10, 20, 300, 200, TRUE);
    show_at(window, 1.5);
    expect_same(rect_of(window), {10, 20, 225, 150});
}

TEST_F(ScaleChangeTest, AMessageBoxOpensAtItsOwnersScale) {
    const HWND owner = CreateWindowEx(0, "Watcher", "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10,
                                      10, 400, 300, nullptr, nullptr, nullptr, nullptr);
    struct Box {
        PixelRect client;
        double scale = 0.0;
        int font_height = 0;
    };
    const auto open_box = [&] {
        Box box;
        script({[&] {
            const HWND shown = GetActiveWindow();
            box = {client_of(shown), window_from(shown)->scale(),
                   window_from(shown)->font()->height()};
            press(VK_RETURN);
        }});
        MessageBox(owner, "text", "caption", MB_ICONEXCLAMATION);
        return box;
    };
    const Box at_one = open_box();
    show_at(owner, 2.0);
    const Box at_two = open_box();
    EXPECT_EQ(at_one.scale, 1.0);
    EXPECT_EQ(at_two.scale, 2.0);
    EXPECT_EQ(at_two.font_height, 2 * at_one.font_height);
    EXPECT_NEAR(at_two.client.width, 2 * at_one.client.width, 2);
    EXPECT_NEAR(at_two.client.height, 2 * at_one.client.height, 2);
}

TEST_F(ScaleChangeTest, APopupMenuOpensAtItsOwnersScale) {
    const HWND owner =
        CreateWindowEx(0, "Watcher", "Owner", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 10,
                       10, 400, 300, nullptr, nullptr, nullptr, nullptr);
    struct Opened {
        PixelRect bounds;
        double scale = 0.0;
    };
    const auto open_menu = [&] {
        Opened opened;
        script({[&] {
            const HWND popup = desktop().top_levels().front();
            opened = {rect_of(popup), window_from(popup)->scale()};
            press(VK_ESCAPE);
        }});
        TrackPopupMenu(GetSystemMenu(owner, FALSE), 0, 50, 50, 0, owner, nullptr);
        return opened;
    };
    const Opened at_one = open_menu();
    show_at(owner, 2.0);
    const Opened at_two = open_menu();
    EXPECT_EQ(at_one.scale, 1.0);
    EXPECT_EQ(at_two.scale, 2.0);
    EXPECT_NEAR(at_two.bounds.width, 2 * at_one.bounds.width, 4);
    EXPECT_NEAR(at_two.bounds.height, 2 * at_one.bounds.height, 4);
}

TEST_F(ScaleChangeTest, TheTextOfAWindowAtTwiceTheScaleIsDrawnWhole) {
    const HWND dialog = create_dialog(form(), nullptr, &CALLBACK_plain_dialog, 0);
    SetDlgItemText(dialog, kEditId, "12345");
    show_at(dialog, 2.0);
    const HWND edit = GetDlgItem(dialog, kEditId);
    const PixelRect edit_rect = introspection::screen_rect(edit);
    const draw::Surface picture = screen().screenshot();
    // The edit's text, five glyphs of a 24-pixel box font, leaves ink across most of the field's
    // height band: count the rows of the field that hold any dark pixel.
    int inked_rows = 0;
    for (int y = edit_rect.y + 4; y < edit_rect.y + edit_rect.height - 4; ++y) {
        for (int x = edit_rect.x + 4; x < edit_rect.x + edit_rect.width - 4; ++x) {
            const draw::Pixel p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            if ((p & 0xFFFFFF) == 0) {
                ++inked_rows;
                break;
            }
        }
    }
    EXPECT_GE(inked_rows, 16);
}

}  // namespace
}  // namespace plat::window::test
