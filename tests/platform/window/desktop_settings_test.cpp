// The desktop's settings for people who see less well, followed by the window core: the
// high-contrast schemes recolour every window (client areas, controls, frames, captions, menus
// and message boxes), and the text size grows the dialogs' fonts and with them the dialogs, at
// once when the desktop changes them.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/edge.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/introspection.h"

namespace plat::window::test {
namespace {

namespace classic = draw::classic;

constexpr int kLabelId = 101;
constexpr int kGrayedId = 102;
constexpr int kEditId = 103;

// Holds a plain label, a disabled one, a bordered field and a default button, so that one image
// covers the colours the tests compare. The labels end at y = 32 of 62 and the button starts at x
// = 70, which leaves the bottom left corner as bare face for sampling.
res::DialogTemplate form() {
    return dialog_template(
        u"Form", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        {item(kStaticClassOrdinal, kLabelId, u"Name", 0, 7, 9, 30, 8),
         item(kStaticClassOrdinal, kGrayedId, u"Off", WS_DISABLED, 7, 24, 30, 8),
         item(kEditClassOrdinal, kEditId, u"text", WS_TABSTOP | WS_BORDER, 40, 7, 80, 14),
         item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 40, 50, 14)},
        130, 62);
}

// TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; FALSE for the rest leaves
// the message to default handling.
INT_PTR CALLBACK_plain(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Pairs the setting the display reports with the colour scheme the windows are expected to use for
// it.
struct SchemeCase {
    const char* name;
    driver::Contrast contrast;
    classic::Scheme scheme;
};

// The order matters: AChangeOfContrastRedrawsEveryShownWindowAtOnce picks the entries by index.
constexpr std::array<SchemeCase, 3> kSchemes{{
    {"normal", driver::Contrast::Normal, classic::Scheme::Classic},
    {"high", driver::Contrast::HighLight, classic::Scheme::HighContrastLight},
    {"high-dark", driver::Contrast::HighDark, classic::Scheme::HighContrastDark},
}};

// The colours of the classic look that neither high-contrast scheme has: a window drawn in a
// high-contrast scheme shows none of them.
const std::array<draw::Pixel, 6> kClassicOnly{0xFFC0C0C0u, 0xFFDFDFDFu, 0xFF808080u,
                                              0xFF000080u, 0xFF1084D0u, 0xFFB5B5B5u};

// Counts exact matches only, so a blend of two colours is not found. The six colours differ from
// one another, so a pixel counts at most once.
int classic_only_pixels(const draw::Surface& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (draw::Pixel p : kClassicOnly) {
                count += image.at(x, y) == p ? 1 : 0;
            }
        }
    }
    return count;
}

// The lowest contrast of a pixel in `rect` of `image` that differs from `background` (the ink
// of text, lines), and how many such pixels there are.
struct Ink {
    // A rectangle without ink keeps this value and would pass a check for at least 7, so the tests
    // also require pixels to be above 0.
    double lowest_contrast = 21.0;
    int pixels = 0;
};
// Anything that is not exactly the background counts as ink, borders included, so callers choose a
// rectangle that holds only what they want to judge. Keeping the lowest value lets one faint pixel
// decide: contrasts of 12 and 5 give 5.
Ink ink_in(const draw::Surface& image, PixelRect rect, draw::Pixel background) {
    Ink ink;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const draw::Pixel p = image.at(x, y);
            if (p != background) {
                ++ink.pixels;
                ink.lowest_contrast =
                    std::min(ink.lowest_contrast, classic::contrast_ratio(p, background));
            }
        }
    }
    return ink;
}

class DesktopSettingsTest : public DesktopTest {
public:
    // The order is needed: the display takes the settings, pumping lets the windows react, and
    // presenting brings their new pixels to the display, where image() reads them. The settings
    // are replaced as a whole, so a field the caller leaves out returns to its default and
    // change({}) undoes earlier changes.
    void change(driver::DesktopSettings settings) {
        screen().change_settings(settings);
        pump();
        desktop().present_pending();
    }
    // The dialog is modeless and has no loop of its own, so its first messages are handled here.
    // Without the presenting step image() could read a picture from before the painting.
    HWND open_form() {
        const HWND dialog = create_dialog(form(), nullptr, &CALLBACK_plain, 0);
        pump_dialog(dialog);
        desktop().present_pending();
        return dialog;
    }
    // The window as the display shows it, frame included.
    draw::Surface image(HWND window) {
        // Reads from the driver, so it shows what was presented. Pass a live top-level window;
        // controls are located within their dialog's image by in_image.
        return screen().window_state(window_from(window)->native_window())->image;
    }
    // A control's rectangle in its dialog's image.
    PixelRect in_image(HWND control) {
        // Both rectangles are in screen pixels, and the parent's includes its frame, as the image
        // does. A control at (250, 130) in a dialog at (200, 100) is at (50, 30) in the image. The
        // control must be a direct child of the window that was captured.
        const PixelRect screen_rect = introspection::screen_rect(control);
        const PixelRect top = introspection::screen_rect(GetParent(control));
        return {screen_rect.x - top.x, screen_rect.y - top.y, screen_rect.width,
                screen_rect.height};
    }
};

TEST_F(DesktopSettingsTest, EachSchemeDrawsTheWholeWindowWithTextAtItsContrast) {
    for (const SchemeCase& scheme : kSchemes) {
        SCOPED_TRACE(scheme.name);
        const classic::Colors& colors = classic::colors(scheme.scheme);
        // Set before the dialog opens, so this covers drawing from the start; the next test
        // changes the scheme under an open window.
        change({.contrast = scheme.contrast});
        const HWND dialog = open_form();
        const draw::Surface shown = image(dialog);
        const PixelRect client = introspection::client_screen_rect(dialog);
        const PixelRect frame = introspection::screen_rect(dialog);
        // The client area's face, below the controls, and the field's inside.
        EXPECT_EQ(shown.at(client.x - frame.x + 2, client.y - frame.y + client.height - 3),
                  colors.face);
        // The sample is taken near the right end, halfway down: inside the border and beyond the
        // short text.
        const PixelRect field = in_image(GetDlgItem(dialog, kEditId));
        EXPECT_EQ(shown.at(field.x + field.width - 4, field.y + field.height / 2), colors.window);
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), classic::to_colorref(colors.face));
        EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), classic::to_colorref(colors.window_text));

        const Ink label = ink_in(shown, in_image(GetDlgItem(dialog, kLabelId)), colors.face);
        EXPECT_GT(label.pixels, 0);
        EXPECT_GE(label.lowest_contrast, 7.0);
        // The inset drops the button's edges, whose shading would otherwise count as ink and lower
        // the contrast.
        const Ink button =
            ink_in(shown, classic::inset(in_image(GetDlgItem(dialog, IDOK)), 4), colors.face);
        EXPECT_GT(button.pixels, 0);
        EXPECT_GE(button.lowest_contrast, 7.0);
        // The normal scheme is left out because the colours in kClassicOnly are its own.
        if (scheme.contrast != driver::Contrast::Normal) {
            // Greyed text is flat and as legible as any, and no colour of the grey look is left
            // anywhere: frame, caption, controls.
            const Ink grayed = ink_in(shown, in_image(GetDlgItem(dialog, kGrayedId)), colors.face);
            EXPECT_GT(grayed.pixels, 0);
            EXPECT_GE(grayed.lowest_contrast, 7.0);
            EXPECT_EQ(classic_only_pixels(shown), 0);
        }
        // The form goes before the next scheme is set, so each round opens and measures a new one.
        DestroyWindow(dialog);
        pump();
    }
}

TEST_F(DesktopSettingsTest, AChangeOfContrastRedrawsEveryShownWindowAtOnce) {
    const HWND dialog = open_form();
    const PixelRect client = introspection::client_screen_rect(dialog);
    const PixelRect frame = introspection::screen_rect(dialog);
    // Turns a client position into one in the framed image: two pixels in from the left and, for a
    // client height of 100, row 97. It is computed once and reused, since a change of contrast
    // alone should not move or resize the dialog.
    const int x = client.x - frame.x + 2;
    const int y = client.y - frame.y + client.height - 3;
    ASSERT_EQ(image(dialog).at(x, y), classic::colors().face);
    // The dialog opens in the normal scheme, so starting with dark and ending with normal makes
    // each round a real change.
    for (const SchemeCase& scheme : {kSchemes[2], kSchemes[1], kSchemes[0]}) {
        SCOPED_TRACE(scheme.name);
        change({.contrast = scheme.contrast});
        const draw::Surface shown = image(dialog);
        EXPECT_EQ(shown.at(x, y), classic::colors(scheme.scheme).face);
        EXPECT_EQ(introspection::desktop_settings().contrast, scheme.contrast);
        if (scheme.contrast != driver::Contrast::Normal) {
            EXPECT_EQ(classic_only_pixels(shown), 0);
        }
    }
}

TEST_F(DesktopSettingsTest, APointerChangeReachesTheDisplay) {
    open_form();
    change({.cursor_size = 48, .cursor_theme = "Adwaita"});
    EXPECT_EQ(screen().pointer_style(), std::pair(48, std::string("Adwaita")));
    // The theme is not named this time, so the one set before must not linger.
    change({.contrast = driver::Contrast::HighLight, .cursor_size = 64});
    EXPECT_EQ(screen().pointer_style(), std::pair(64, std::string()));
}

TEST_F(DesktopSettingsTest, MenusAndMessageBoxesTakeTheHighContrastScheme) {
    const classic::Colors& dark = classic::colors(classic::Scheme::HighContrastDark);
    change({.contrast = driver::Contrast::HighDark});
    const HWND owner = open_form();
    // The system menu, open over the form, highlights its first item.
    int menu_classic_pixels = -1;
    // The count above starts at -1, which no real count can give, so the test fails if the step
    // that measures never runs.
    Ink menu_ink;
    // The steps run one at a time as the loop below falls idle: open the system menu, move the
    // highlight, then measure and close. Once they are spent the session ends with WM_QUIT,
    // GetMessage returns 0 and the loop stops. The captured locals outlive the loop, so capturing
    // by reference is sound.
    script({[&] { press(VK_SPACE, driver::Modifier::Alt); }, [&] { press(VK_DOWN); },
            [&] {
                const HWND menu = introspection::open_menu_window();
                // A failure here leaves only this step, not the test; the count then stays at -1
                // and is caught after the loop.
                ASSERT_NE(menu, nullptr);
                const draw::Surface shown = image(menu);
                menu_classic_pixels = classic_only_pixels(shown);
                // Skips four pixels on each side so that the menu's frame is not taken for ink.
                menu_ink = ink_in(shown, {4, 4, shown.width - 8, shown.height - 8}, dark.menu);
                press(VK_ESCAPE);
            }});
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        if (!IsDialogMessage(owner, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    EXPECT_EQ(menu_classic_pixels, 0);
    EXPECT_GT(menu_ink.pixels, 0);

    int box_classic_pixels = -1;
    Ink box_ink;
    // The script must be in place before the call, because MessageBox runs its own loop and
    // returns only once the box is closed. The box is therefore measured from inside that loop,
    // and Return then dismisses it.
    script({[&] {
        const HWND box = GetActiveWindow();
        const draw::Surface shown = image(box);
        box_classic_pixels = classic_only_pixels(shown);
        box_ink = ink_in(shown, in_image(GetWindow(box, GW_CHILD)), dark.face);
        press(VK_RETURN);
    }});
    MessageBox(owner, "Failed to launch help.", "Quorvane", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box_classic_pixels, 0);
    EXPECT_GT(box_ink.pixels, 0);
    EXPECT_GE(box_ink.lowest_contrast, 7.0);
}

TEST_F(DesktopSettingsTest, TheTextSizeGrowsTheDialogAndItsItemsAndTheChangeIsUndone) {
    const HWND dialog = open_form();
    const PixelRect before = introspection::screen_rect(dialog);
    const PixelRect field_before = introspection::screen_rect(GetDlgItem(dialog, kEditId));
    const int font_before = window_from(dialog)->font()->height();

    change({.text_scale = 1.5});
    const PixelRect after = introspection::screen_rect(dialog);
    const PixelRect field_after = introspection::screen_rect(GetDlgItem(dialog, kEditId));
    // The bound is lower than the full 150 percent, which leaves room for rounding: a width of 200
    // must reach 270.
    EXPECT_GE(after.width, before.width * 135 / 100);
    EXPECT_GE(field_after.width, field_before.width * 135 / 100);
    // The font has to follow the scale exactly, so a height of 12 becomes 18.
    EXPECT_EQ(window_from(dialog)->font()->height(), font_before * 3 / 2);
    // Compares the font objects themselves, so a field that kept its old font fails even if its
    // rectangle grew.
    EXPECT_EQ(window_from(GetDlgItem(dialog, kEditId))->font(), window_from(dialog)->font());
    // Every item stays inside the client area, and the display shows the new size.
    const PixelRect client = introspection::client_screen_rect(dialog);
    // The items and the dialog grow separately, so an item that outgrew its parent would show
    // here.
    for (int id : {kLabelId, kGrayedId, kEditId, IDOK}) {
        const PixelRect item = introspection::screen_rect(GetDlgItem(dialog, id));
        EXPECT_LE(item.x + item.width, client.x + client.width) << id;
        EXPECT_LE(item.y + item.height, client.y + client.height) << id;
    }
    // The window's rectangle and the display's picture are separate records of the size, and both
    // must have changed.
    EXPECT_EQ(image(dialog).width, after.width);

    // Back to the default settings. The sizes must match exactly, so any rounding left over from
    // the growth would show.
    change({});
    EXPECT_EQ(introspection::screen_rect(dialog).width, before.width);
    EXPECT_EQ(introspection::screen_rect(dialog).height, before.height);
    EXPECT_EQ(introspection::screen_rect(GetDlgItem(dialog, kEditId)).width, field_before.width);
}

}  // namespace
}  // namespace plat::window::test
