/*
 * Implements bare-bones button, edit and static window procedures, enough for dialogs to be
 * navigated, clicked and typed into. The procedures keep no data of their own: a button's kind
 * lives in its window style and an edit's content in its window text. User actions travel to the
 * parent as WM_COMMAND, and messages not handled here go to DefWindowProc. Registration has to
 * come before a dialog using these class names is created.
 */
#include "stand_in_controls.h"

#include "platform/api/platform.h"
#include "platform/text/code_page_932.h"
#include "platform/window/desktop.h"

namespace plat::window::testing {
namespace {

// Sent, not posted, so the parent has finished reacting when this returns and may even have
// destroyed the control. Callers therefore touch nothing of the window afterwards.
void notify_parent(HWND control, WORD code) {
    SendMessage(GetParent(control), WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                reinterpret_cast<LPARAM>(control));
}

LRESULT CALLBACK_button(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* self = window_from(window);
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_BUTTON |
                   ((self->style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON
                                                                      : DLGC_UNDEFPUSHBUTTON);
        case BM_SETSTYLE:
            // Replaces only the type bits, keeping flags such as WS_TABSTOP. The next
            // WM_GETDLGCODE answer follows from the new type.
            self->set_style((self->style() & ~BS_TYPEMASK) |
                            (static_cast<DWORD>(wparam) & BS_TYPEMASK));
            return 0;
        case WM_KEYUP:
            if (wparam == VK_SPACE) {
                notify_parent(window, BN_CLICKED);
            }
            return 0;
        case BM_CLICK:
        case WM_LBUTTONUP:
            notify_parent(window, BN_CLICKED);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window);
            return 0;
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK_edit(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* self = window_from(window);
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_CHAR:
            // Drops control characters such as Backspace (8) and Enter (13) without a
            // notification.
            if (wparam >= 0x20) {
                std::u32string text = self->text();
                text.push_back(static_cast<char32_t>(wparam));
                self->set_text(std::move(text));
                // Comes after the text is stored, so a parent that reads the field on EN_CHANGE
                // gets the new content.
                notify_parent(window, EN_CHANGE);
            }
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window);
            return 0;
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK_static(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_GETDLGCODE) {
        return DLGC_STATIC;
    }
    if (message == WM_NCHITTEST) {
        // Lets the mouse through to the window underneath, so a label never takes a click.
        return HTTRANSPARENT;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

void add(const char* name, WNDPROC procedure) {
    WNDCLASS window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.lpszClassName = name;
    // A class background may be a system colour index plus one; the offset keeps index 0 distinct
    // from a null brush.
    window_class.hbrBackground = reinterpret_cast<void*>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    RegisterClass(&window_class);
}

}  // namespace

void register_stand_in_controls() {
    add("Button", &CALLBACK_button);
    add("Edit", &CALLBACK_edit);
    add("Static", &CALLBACK_static);
}

}  // namespace plat::window::testing
