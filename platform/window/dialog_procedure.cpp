/*
 * Gives each message first to the program's dialog procedure and then, if that declines, to the
 * built-in answers for closing, focus, default id and scale changes. The per-window dialog state
 * connects the parts: end_dialog records the result there and end_result lets the modal loop read
 * it, while the default id kept there decides which button focus_changed draws as default. Program
 * code runs inside many of these calls, so window pointers are fetched again after it.
 */
#include "platform/api/constants.h"
#include "platform/api/functions.h"
#include "platform/window/desktop.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_relayout.h"
#include "platform/window/frame_metrics.h"

// The dialog class, its window procedure, the dialog's default processing, ending, and the
// default-button look.

namespace plat::window {
namespace {

// Messages whose dialog-procedure result is the message's result itself rather than
// DWLP_MSGRESULT, as the platform defines them.
bool returns_directly(UINT message) {
    return message == WM_INITDIALOG || message == WM_QUERYDRAGICON ||
           (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC);
}

UINT dialog_code(Desktop& d, HWND window) {
    return static_cast<UINT>(d.send(window, WM_GETDLGCODE, 0, 0));
}

bool is_push_button(UINT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

HWND dialog_of(const Desktop& d, HWND control) {
    Window* window = d.window(control);
    Window* parent = window ? d.window(window->parent()) : nullptr;
    return parent && parent->dialog() ? parent->handle() : nullptr;
}

// Gives the focus back to the control that last had it, or to the first tab stop.
void restore_focus(Desktop& d, HWND dialog) {
    // Focus on the dialog window itself does not count as settled; it is passed on to a control.
    if (d.focus() && d.is_ancestor(dialog, d.focus()) && d.focus() != dialog) {
        return;
    }
    const HWND saved = d.window(dialog)->dialog()->saved_focus;
    // The saved control may have been destroyed, hidden or disabled since, and each of these sends
    // the search on to the first tab stop.
    if (saved && d.is_ancestor(dialog, saved) && d.accepts_input(saved) && d.is_shown(saved)) {
        d.set_focus(saved);
        return;
    }
    if (HWND first = DialogManager::next_tab_item(d, dialog, nullptr, Direction::Forward)) {
        d.set_focus(first);
    } else if (d.focus() != dialog) {
        d.set_focus(dialog);
    }
}

void post_cancel(Desktop& d, HWND dialog) {
    HWND cancel = nullptr;
    for (HWND child : d.window(dialog)->children()) {
        if (d.window(child)->id() == IDCANCEL) {
            cancel = child;
            break;
        }
    }
    if (cancel && !d.accepts_input(cancel)) {
        return;  // A disabled Cancel button means the dialog cannot be closed now.
    }
    // Posted rather than sent, so WM_CLOSE returns before the program reacts. Without a Cancel
    // control the command still goes out, with a null handle.
    d.post(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

void next_control(Desktop& d, HWND dialog, WPARAM wparam, LPARAM lparam) {
    HWND target;
    // WM_NEXTDLGCTL has two forms: a nonzero low word in lparam makes wparam the control's handle;
    // otherwise wparam picks the direction, nonzero meaning backward.
    if (LOWORD(static_cast<ULONG_PTR>(lparam))) {
        target = reinterpret_cast<HWND>(wparam);
    } else {
        target = DialogManager::next_tab_item(d, dialog, d.focus(),
                                              wparam ? Direction::Backward : Direction::Forward);
    }
    if (!target || !d.is_ancestor(dialog, target)) {
        return;
    }
    d.set_focus(target);
    if (dialog_code(d, target) & DLGC_HASSETSEL) {
        d.send(target, EM_SETSEL, 0, -1);
    }
}

}  // namespace

void DialogManager::register_dialog_class(ClassRegistry& registry) {
    WindowClass dialog_class;
    dialog_class.name = kClassName;
    dialog_class.procedure = &DialogManager::dialog_procedure;
    dialog_class.background_color = COLOR_BTNFACE;
    dialog_class.kind = ClassKind::Dialog;
    registry.add(dialog_class);
}

LRESULT DialogManager::dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* window = window_from(dialog);
    if (!window) {
        return 0;
    }
    if (!window->dialog()) {
        return DefWindowProc(dialog, message, wparam, lparam);
    }
    if (const DLGPROC procedure = window->dialog()->procedure) {
        // Cleared so that a procedure which returns TRUE without setting DWLP_MSGRESULT yields 0.
        // A message sent to the same dialog meanwhile clears it too, so the procedure has to set
        // it last, just before returning.
        window->dialog()->message_result = 0;
        const INT_PTR handled = procedure(dialog, message, wparam, lparam);
        // The procedure may have destroyed the dialog; the old pointer must not be used after the
        // call.
        window = window_from(dialog);
        if (handled || !window) {
            if (returns_directly(message) || !window || !window->dialog()) {
                return handled;
            }
            return window->dialog()->message_result;
        }
    }
    return default_processing(dialog, message, wparam, lparam);
}

LRESULT DialogManager::default_processing(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    Desktop* const desktop = Desktop::current();
    Window* window = desktop ? desktop->window(dialog) : nullptr;
    if (!window || !window->dialog()) {
        return DefWindowProc(dialog, message, wparam, lparam);
    }
    Desktop& d = *desktop;
    DialogState& state = *window->dialog();
    switch (message) {
        case WM_INITDIALOG:
            return 0;
        case WM_CLOSE:
            post_cancel(d, dialog);
            return 0;
        case WM_ACTIVATE:
            // A nonzero high word means the window is minimized, and no control should take the
            // focus then.
            if (LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0) {
                restore_focus(d, dialog);
            }
            return 0;
        case WM_SETFOCUS:
            restore_focus(d, dialog);
            return 0;
        case DM_GETDEFID:
            return static_cast<LRESULT>(
                MAKELPARAM(static_cast<WORD>(state.default_id), DC_HASDEFID));
        case DM_SETDEFID:
            state.default_id = static_cast<int>(wparam);
            // The focus has not moved, but the default look depends on the id just stored and has
            // to be worked out again.
            focus_changed(d, d.focus());
            return TRUE;
        case WM_NEXTDLGCTL:
            next_control(d, dialog, wparam, lparam);
            return 0;
        case WM_DPICHANGED:
            if (lparam != 0) {
                DialogRelayout::apply(d, dialog,
                                      to_pixel_rect(*reinterpret_cast<const RECT*>(lparam)));
            }
            return 0;
        default:
            return DefWindowProc(dialog, message, wparam, lparam);
    }
}

bool DialogManager::end_dialog(HWND dialog, INT_PTR result) {
    Window* window = window_from(dialog);
    if (!window || !window->dialog()) {
        return false;
    }
    // Marks the end without destroying anything, so the procedure that called this can finish its
    // message. The modal loop sees the mark on its next check and destroys the window.
    window->dialog()->ended = true;
    window->dialog()->result = result;
    return true;
}

std::optional<INT_PTR> DialogManager::end_result(HWND dialog) {
    Window* window = window_from(dialog);
    if (!window || !window->dialog() || !window->dialog()->ended) {
        return std::nullopt;
    }
    return window->dialog()->result;
}

// Leaves at most one push button with the default look: the focused one, else the one with the
// default id. With default id 5 and the focus in an edit field, button 5 has the look; moving to
// Cancel takes it there, and moving back returns it.
void DialogManager::focus_changed(Desktop& d, HWND focus) {
    HWND dialog = dialog_of(d, focus);
    if (!dialog) {
        // The focus may be on the dialog window itself, whose default button then depends on the
        // id alone.
        if (Window* focused = d.window(focus); focused && focused->dialog()) {
            dialog = focus;
        } else {
            return;
        }
    }
    HWND wanted = nullptr;
    if (focus != dialog && is_push_button(dialog_code(d, focus))) {
        wanted = focus;
    } else {
        const int id = d.window(dialog)->dialog()->default_id;
        for (HWND child : d.window(dialog)->children()) {
            if (d.window(child)->id() == id && is_push_button(dialog_code(d, child))) {
                wanted = child;
                break;
            }
        }
    }
    // A copy, since BM_SETSTYLE and WM_GETDLGCODE run window procedures that could change the
    // list; a child destroyed on the way is skipped.
    const std::vector<HWND> children = d.window(dialog)->children();
    for (HWND child : children) {
        if (!d.window(child)) {
            continue;
        }
        const UINT code = dialog_code(d, child);
        // Only buttons whose present look is wrong get a message, which avoids needless redrawing
        // on each focus change.
        if (child == wanted && (code & DLGC_UNDEFPUSHBUTTON)) {
            d.send(child, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        } else if (child != wanted && (code & DLGC_DEFPUSHBUTTON)) {
            d.send(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
    }
}

}  // namespace plat::window
