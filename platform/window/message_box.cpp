/*
 * Shows a modal message box with a text, an optional icon and a single OK button.
 * MessageBoxDialog::run() converts the strings from code page 932, disables the owner's top-level
 * window, lets create_box() measure and build the dialog, and hands it to DialogManager's modal
 * loop. The icon is not a control: its kind and place are kept in the dialog's state, from which
 * procedure() paints it. Of the type flags, only the icon bits are used.
 */
#include "platform/window/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/api/functions.h"
#include "platform/draw/canvas.h"
#include "platform/draw/classic/message_icon.h"
#include "platform/draw/classic/metrics.h"
#include "platform/draw/display_scale.h"
#include "platform/draw/scale_scope.h"
#include "platform/text/code_page_932.h"
#include "platform/window/desktop.h"
#include "platform/window/device_context.h"
#include "platform/window/dialog_manager.h"

namespace plat::window {
namespace {

namespace classic = draw::classic;

// Starts with one line, so an empty text still has the height of one. Carriage returns are dropped
// and a final newline opens an empty line: "A\r\nB\n" gives "A", "B" and "".
std::vector<std::u32string> lines_of(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
        } else if (c != U'\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Rectangles in the box's client coordinates, already scaled; the window frame is added later from
// client.
struct Layout {
    PixelRect client;
    PixelRect icon;
    PixelRect text;
    PixelRect button;
};

// The sizes come from draw::scaled() and the metrics, so the caller must hold the ScaleScope of
// the box to be created.
Layout layout_for(const draw::Font& font, const std::vector<std::u32string>& lines, bool icon) {
    const int margin = draw::scaled(11);
    const int icon_size = icon ? classic::metrics().icon : 0;
    int text_width = 0;
    for (const auto& line : lines) {
        text_width = std::max(text_width, font.text_width(line));
    }
    const int text_height = static_cast<int>(lines.size()) * font.height();
    const PixelRect button_size{0, 0, draw::scaled(75), draw::scaled(23)};
    Layout out;
    out.icon = {margin, margin, icon_size, icon_size};
    const int text_left = icon ? margin + icon_size + margin : margin;
    const int body_height = std::max(icon_size, text_height);
    // Text shorter than the icon is centred beside it; taller text starts at the margin. With a
    // margin of 11, an icon of 32 and a text 12 high, the text starts at 11 + (32 - 12) / 2 = 21.
    out.text = {text_left, margin + (body_height - text_height) / 2, text_width, text_height};
    // The button with a margin on each side sets the least width. Unscaled, a text 40 wide without
    // icon needs 62, but the box becomes 75 + 22 = 97 wide and the button starts at 11.
    const int width = std::max(text_left + text_width + margin, button_size.width + 2 * margin);
    out.button = {(width - button_size.width) / 2, margin + body_height + margin, button_size.width,
                  button_size.height};
    out.client = {0, 0, width, out.button.y + out.button.height + margin};
    return out;
}

HWND create_box(Desktop& desktop, HWND owner, const std::u32string& text,
                const std::u32string& caption, classic::MessageIcon icon, DLGPROC procedure) {
    // The box is laid out at the scale it will have: its owner's, else the desktop's.
    const Window* owner_window = desktop.window(desktop.top_level_of(owner));
    const draw::ScaleScope scope(owner_window ? owner_window->scale()
                                              : draw::desktop_display_scale());
    const auto font = desktop.ui_font();
    const Layout layout = layout_for(*font, lines_of(text), icon != classic::MessageIcon::None);

    CreateParams box;
    box.class_name = DialogManager::kClassName;
    box.text = caption;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    box.ex_style = WS_EX_DLGMODALFRAME;
    box.parent = owner;
    box.font = font;
    box.dialog_procedure = procedure;
    box.bounds = FrameMetrics::window_for_client(layout.client, box.style, box.ex_style);
    const HWND dialog = desktop.create_window(box);
    if (!dialog) {
        return nullptr;
    }
    // The box is created without WS_VISIBLE, so the icon's data can be filled in here, ahead of
    // its being shown.
    desktop.window(dialog)->dialog()->user = static_cast<LONG_PTR>(icon);
    desktop.window(dialog)->dialog()->icon_area = layout.icon;

    CreateParams label;
    label.class_name = "Static";
    label.text = text;
    // SS_NOPREFIX makes an ampersand in the message appear as written instead of underlining the
    // next character.
    label.style = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX;
    label.bounds = layout.text;
    label.parent = dialog;
    label.id = IDC_STATIC;
    label.font = font;
    CreateParams ok;
    ok.class_name = "Button";
    ok.text = U"OK";
    ok.style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.bounds = layout.button;
    ok.parent = dialog;
    ok.id = IDOK;
    ok.font = font;
    // If the label fails, the button is not attempted. Destroying the dialog takes a label that
    // was already created with it, so a failure leaves no window behind.
    if (!desktop.create_window(label) || !desktop.create_window(ok)) {
        desktop.destroy_window(dialog);
        return nullptr;
    }
    desktop.set_focus(GetDlgItem(dialog, IDOK));
    return dialog;
}

}  // namespace

bool MessageBoxDialog::is_message_box(HWND dialog) {
    const Window* window = window_from(dialog);
    // The window class belongs to dialogs in general, so the dialog procedure's address is what
    // identifies a message box.
    return window && window->dialog() && window->dialog()->procedure == &procedure;
}

INT_PTR MessageBoxDialog::procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            // With OK as the only button, IDCANCEL, which dialogs conventionally send for Escape,
            // gives the same result as pressing it.
            if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            return FALSE;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(dialog, &paint);
            const DialogState* state = window_from(dialog)->dialog();
            if (draw::Canvas* canvas = canvas_of(dc)) {
                // user holds the MessageIcon that create_box() stored as an integer; for None the
                // stored area has zero width and height.
                classic::paint_message_icon(*canvas, state->icon_area.x, state->icon_area.y,
                                            state->icon_area.width,
                                            static_cast<classic::MessageIcon>(state->user));
            }
            EndPaint(dialog, &paint);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

classic::MessageIcon MessageBoxDialog::icon_of(UINT type) {
    // The mask drops button and other flags: MB_OKCANCEL | MB_ICONQUESTION is 0x21, which leaves
    // 0x20 and gives Question.
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return classic::MessageIcon::Error;
        case MB_ICONQUESTION:
            return classic::MessageIcon::Question;
        case MB_ICONEXCLAMATION:
            return classic::MessageIcon::Warning;
        case MB_ICONASTERISK:
            return classic::MessageIcon::Information;
        default:
            return classic::MessageIcon::None;
    }
}

int MessageBoxDialog::run(Desktop& desktop, HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const HWND top_owner = desktop.top_level_of(owner);
    const std::u32string body = text ? text::from_cp932(text) : std::u32string();
    // Only a null caption becomes "Error"; an empty one stays empty.
    const std::u32string title = caption ? text::from_cp932(caption) : std::u32string(U"Error");
    HWND disabled_owner = nullptr;
    // An owner that is disabled already is not recorded, so it is not enabled on this box's
    // account afterwards.
    if (top_owner && desktop.window(top_owner)->is_enabled()) {
        desktop.enable(top_owner, Input::Disabled);
        disabled_owner = top_owner;
    }
    const HWND dialog = create_box(desktop, top_owner, body, title, icon_of(type), &procedure);
    if (!dialog) {
        // Without a dialog there is no modal loop to run, so the owner has to be enabled again
        // here or it would stay unusable.
        if (disabled_owner) {
            desktop.enable(disabled_owner, Input::Enabled);
        }
        return 0;
    }
    // A hidden or minimised owner gives no useful place to centre on, so null is passed instead.
    const bool over_owner =
        top_owner && desktop.is_shown(top_owner) && !desktop.window(top_owner)->is_minimized();
    DialogManager::center(desktop, dialog, over_owner ? top_owner : nullptr);
    const INT_PTR result = DialogManager::run_modal_window(desktop, dialog, disabled_owner);
    // A negative result from the modal loop is reported as 0, the same value as when the box could
    // not be created.
    return result < 0 ? 0 : static_cast<int>(result);
}

}  // namespace plat::window
