/*
 * Turns key messages into focus moves and button presses inside a dialog. is_dialog_message first
 * asks the control that would receive the key, through WM_GETDLGCODE, what it wants to keep, then
 * routes key-downs and characters to separate handlers; what they decline is translated and
 * dispatched as usual. Tab, arrow and access-key searches share one circular walk over the
 * dialog's direct children and differ in the starting index and the test applied. Sends can run
 * program code, so several steps look the dialog up again afterwards.
 */
#include <vector>

#include "platform/api/constants.h"
#include "platform/api/functions.h"
#include "platform/text/access_key.h"
#include "platform/window/desktop.h"
#include "platform/window/dialog_manager.h"

// The dialog's keyboard interface: Tab and Shift+Tab over the tab stops in template order with
// wrap-around, arrow keys within a group, Enter for the default button (or the push button with
// the focus), Escape for Cancel, and access keys.

namespace plat::window {
namespace {

// Steps through `children` from `start` (exclusive) in the given direction with wrap-around and
// returns the first that `accept` takes; `start` itself is tried last.
template <class Accept>
HWND step(const std::vector<HWND>& children, int start, bool previous, Accept accept) {
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return nullptr;
    }
    for (int i = 1; i <= count; ++i) {
        int index = previous ? start - i : start + i;
        // The second modulo brings negative indices back into range: with 4 children, going
        // backward from 0 gives -1, then -1 + 4 = 3, the last child. A start of -1 going forward
        // begins at 0.
        index = ((index % count) + count) % count;
        if (accept(children[static_cast<std::size_t>(index)])) {
            return children[static_cast<std::size_t>(index)];
        }
    }
    return nullptr;
}

int index_of(const std::vector<HWND>& children, HWND control) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == control) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void translate_and_dispatch(MSG& message) {
    TranslateMessage(&message);
    DispatchMessage(&message);
}

// The keyboard interface over the dialogs of one desktop.
class DialogKeys {
public:
    explicit DialogKeys(Desktop& desktop) : desktop_(desktop) {}

    // With a message, the control can judge that very key; with null, it is asked for its general
    // kind.
    UINT dialog_code(HWND window, const MSG* message) {
        return static_cast<UINT>(desktop_.send(window, WM_GETDLGCODE, message ? message->wParam : 0,
                                               reinterpret_cast<LPARAM>(message)));
    }

    bool can_take_focus(HWND child) {
        Window* window = desktop_.window(child);
        return window && window->is_visible() && window->is_enabled();
    }

    // The direct child of `dialog` that holds `window` (the window itself when it is one).
    HWND control_of(HWND dialog, HWND window) {
        Window* current = desktop_.window(window);
        while (current && current->parent() && current->parent() != dialog) {
            current = desktop_.window(current->parent());
        }
        return current && current->parent() == dialog ? current->handle() : nullptr;
    }

    void focus_control(HWND control) {
        desktop_.set_focus(control);
        // Selects the whole text on arrival by keyboard, so that typing replaces it.
        if (dialog_code(control, nullptr) & DLGC_HASSETSEL) {
            desktop_.send(control, EM_SETSEL, 0, -1);
        }
    }

    void press_button(HWND dialog, int id, HWND button) {
        // A button that cannot take input swallows the press, but a null button does not: Escape
        // in a dialog without a Cancel control still sends WM_COMMAND with IDCANCEL.
        if (button && !desktop_.accepts_input(button)) {
            return;
        }
        desktop_.send(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                      reinterpret_cast<LPARAM>(button));
    }

    void press_default(HWND dialog) {
        Desktop& d = desktop_;
        const HWND focus = control_of(dialog, d.focus());
        // A focused push button wins over the default id, which matches the look that
        // focus_changed gives it.
        if (focus && (dialog_code(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            press_button(dialog, d.window(focus)->id(), focus);
            return;
        }
        const LRESULT answer = d.send(dialog, DM_GETDEFID, 0, 0);
        if (!d.window(dialog)) {
            return;
        }
        // The high word tells a real answer from a plain 0. An answer of 5 with DC_HASDEFID
        // presses control 5; an answer without the flag falls back to IDOK.
        const int id = HIWORD(static_cast<ULONG_PTR>(answer)) == DC_HASDEFID
                           ? LOWORD(static_cast<ULONG_PTR>(answer))
                           : IDOK;
        const HWND button = GetDlgItem(dialog, id);
        if (button && !d.is_shown(button)) {
            return;
        }
        press_button(dialog, id, button);
    }

    // Returns true once a visible control matches, even if it is disabled and nothing happens, so
    // that the key is not dispatched as well. False means that no control has this key.
    bool activate_access_key(HWND dialog, char32_t key) {
        Desktop& d = desktop_;
        // A copy, because the WM_GETDLGCODE sends below run window procedures that could change
        // the child list.
        const std::vector<HWND> children = d.window(dialog)->children();
        const HWND focus = control_of(dialog, d.focus());
        // Starting after the focus lets repeated presses cycle through controls that share a key;
        // without a focused control the search starts at the first child.
        const HWND found = step(children, index_of(children, focus), false, [&](HWND child) {
            Window* window = d.window(child);
            // The style bit is read only for statics, because the low style bits mean something
            // different in each window class.
            const bool no_prefix =
                (dialog_code(child, nullptr) & DLGC_STATIC) && (window->style() & SS_NOPREFIX);
            return window->is_visible() && !no_prefix &&
                   text::matches_access_key(window->text(), key);
        });
        if (!found) {
            return false;
        }
        const UINT code = dialog_code(found, nullptr);
        if (code & DLGC_STATIC) {
            // A label's access key moves to the control after it.
            const HWND next = step(children, index_of(children, found), false, [&](HWND child) {
                return can_take_focus(child) && !(dialog_code(child, nullptr) & DLGC_STATIC);
            });
            if (next) {
                focus_control(next);
            }
        } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            if (d.accepts_input(found)) {
                // The button gets the focus before its command is sent, so the dialog procedure
                // already sees it focused.
                d.set_focus(found);
                press_button(dialog, d.window(found)->id(), found);
            }
        } else if (can_take_focus(found)) {
            focus_control(found);
        }
        return true;
    }

    bool handle_key_down(HWND dialog, MSG& message, UINT code) {
        Desktop& d = desktop_;
        switch (message.wParam) {
            case VK_TAB: {
                // Returning false leaves the key to the control, since the caller then dispatches
                // it.
                if (code & DLGC_WANTTAB) {
                    return false;
                }
                const Direction direction =
                    d.key_state(VK_SHIFT) < 0 ? Direction::Backward : Direction::Forward;
                if (HWND next = DialogManager::next_tab_item(
                        d, dialog, control_of(dialog, d.focus()), direction)) {
                    focus_control(next);
                }
                // The key counts as handled even when no tab stop was found, so it does not reach
                // the control as a tab character.
                return true;
            }
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN: {
                if (code & DLGC_WANTARROWS) {
                    return false;
                }
                const Direction direction = message.wParam == VK_LEFT || message.wParam == VK_UP
                                                ? Direction::Backward
                                                : Direction::Forward;
                if (HWND next = DialogManager::next_group_item(
                        d, dialog, control_of(dialog, d.focus()), direction)) {
                    focus_control(next);
                }
                return true;
            }
            // Enter and Escape do not consult `code` here: a control keeps them by answering
            // DLGC_WANTMESSAGE, which is_dialog_message honours before calling this.
            case VK_RETURN:
                press_default(dialog);
                return true;
            case VK_ESCAPE:
                press_button(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
                return true;
            default:
                return false;
        }
    }

private:
    Desktop& desktop_;
};

}  // namespace

HWND DialogManager::next_tab_item(Desktop& desktop, HWND dialog, HWND control,
                                  Direction direction) {
    DialogKeys keys(desktop);
    const bool previous = direction == Direction::Backward;
    Window* window = desktop.window(dialog);
    if (!window) {
        return nullptr;
    }
    const std::vector<HWND>& children = window->children();
    int start = index_of(children, control);
    if (start < 0) {
        // With no current control, forward starts before index 0 and so tries the first child
        // first, while backward starts at 0 and so tries the last one first.
        start = previous ? 0 : -1;
    }
    return step(children, start, previous, [&](HWND child) {
        return keys.can_take_focus(child) && (desktop.window(child)->style() & WS_TABSTOP);
    });
}

// Finds the bounds of the group around `control` and walks in a circle inside it. `control` itself
// comes back when it is not a direct child or when nothing in the group qualifies.
HWND DialogManager::next_group_item(Desktop& desktop, HWND dialog, HWND control,
                                    Direction direction) {
    DialogKeys keys(desktop);
    const bool previous = direction == Direction::Backward;
    Window* window = desktop.window(dialog);
    const int at = window ? index_of(window->children(), control) : -1;
    if (at < 0) {
        return control;
    }
    const std::vector<HWND>& children = window->children();
    // A group runs from a child with WS_GROUP (or the first child) to the next one.
    const auto starts_group = [&](int i) {
        return i == 0 ||
               (desktop.window(children[static_cast<std::size_t>(i)])->style() & WS_GROUP);
    };
    // Ends at index 0 at the latest, as the first child always starts a group. With WS_GROUP on
    // children 2 and 5 and the control at 3, `first` becomes 2 and `last` 4, so moving forward
    // from 4 wraps to 2.
    int first = at;
    while (!starts_group(first)) {
        --first;
    }
    int last = at;
    while (last + 1 < static_cast<int>(children.size()) && !starts_group(last + 1)) {
        ++last;
    }
    const std::vector<HWND> group(children.begin() + first, children.begin() + last + 1);
    // The start index is relative to the copied group: child 3 in a group that begins at 2 is
    // entry 1.
    const HWND found = step(group, at - first, previous, [&](HWND child) {
        return keys.can_take_focus(child) && !(keys.dialog_code(child, nullptr) & DLGC_STATIC);
    });
    return found ? found : control;
}

// True means the message has been dealt with, by dispatching it if need be, and the caller must
// not dispatch it again. False is returned when the dialog is gone or the message belongs to a
// window outside it.
bool DialogManager::is_dialog_message(Desktop& d, HWND dialog, MSG& message) {
    DialogKeys keys(d);
    if (!d.window(dialog) || !d.is_ancestor(dialog, message.hwnd)) {
        return false;
    }
    const UINT kind = message.message;
    if (kind != WM_KEYDOWN && kind != WM_CHAR && kind != WM_SYSCHAR) {
        translate_and_dispatch(message);
        return true;
    }
    const UINT code = message.hwnd == dialog ? 0 : keys.dialog_code(message.hwnd, &message);
    // The WM_GETDLGCODE send may have destroyed the dialog, so it is looked up again before any
    // handler relies on it.
    if (!d.window(dialog) || (code & DLGC_WANTMESSAGE)) {
        translate_and_dispatch(message);
        return true;
    }
    bool handled = false;
    if (kind == WM_KEYDOWN) {
        handled = keys.handle_key_down(dialog, message, code);
    } else {
        const auto key = static_cast<char32_t>(message.wParam);
        const bool control_char = key < 0x20 || key == 0x7F;
        // An edit control that wants characters keeps a plain typed letter, while Alt with the
        // same letter arrives as WM_SYSCHAR and still works as an access key.
        const bool typed = kind == WM_CHAR && (code & DLGC_WANTCHARS);
        if (!control_char && !typed) {
            handled = keys.activate_access_key(dialog, key);
        }
    }
    // A handled key-down skips TranslateMessage, so no WM_CHAR follows it: a Tab that moved the
    // focus does not also type into the new control.
    if (!handled) {
        translate_and_dispatch(message);
    }
    return true;
}

}  // namespace plat::window
