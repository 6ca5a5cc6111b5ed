#include "platform/api/functions.h"
#include "platform/window/desktop.h"

// Messages: sending, posting, the queue, translation and dispatch.

using plat::window::Desktop;
using plat::window::window_from;

namespace {

constexpr LPARAM kAltContext = LPARAM{1} << 29;
constexpr LPARAM kTransitionUp = LPARAM{1} << 31;

// The character a key-down makes, for the keys that the text path does not deliver: Enter, Tab,
// Backspace, Escape and Ctrl+letter. Zero for every other key.
WPARAM character_of(WPARAM key, bool ctrl) {
    if (ctrl && key >= 'A' && key <= 'Z') {
        return key - 'A' + 1;
    }
    switch (key) {
        case VK_RETURN:
            return '\r';
        case VK_TAB:
            return '\t';
        case VK_BACK:
            return 8;
        case VK_ESCAPE:
            return 0x1B;
        default:
            return 0;
    }
}

// The character of Alt+key: letters (lower case unless Shift is held), digits and space.
WPARAM system_character_of(WPARAM key, bool shift) {
    if (key >= 'A' && key <= 'Z') {
        return shift ? key : key - 'A' + 'a';
    }
    if ((key >= '0' && key <= '9') || key == VK_SPACE) {
        return key;
    }
    return 0;
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!window_from(window)) {
        return 0;
    }
    return Desktop::instance().send(window, message, wparam, lparam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        return FALSE;
    }
    return desktop->post(window, message, wparam, lparam) ? TRUE : FALSE;
}

void PostQuitMessage(int exit_code) {
    Desktop* const desktop = Desktop::current();
    if (desktop) {
        desktop->queue().post_quit(exit_code);
    }
}

BOOL GetMessage(LPMSG message, HWND window, UINT filter_min, UINT filter_max) {
    Desktop* const desktop = Desktop::current();
    if (!message || !desktop) {
        return -1;
    }
    return desktop->get_message(*message, window, filter_min, filter_max) ? TRUE : FALSE;
}

BOOL PeekMessage(LPMSG message, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
    Desktop* const desktop = Desktop::current();
    if (!message || !desktop) {
        return FALSE;
    }
    return desktop->peek_message(
               *message, window, filter_min, filter_max,
               (remove & PM_REMOVE) ? plat::window::Removal::Take : plat::window::Removal::Keep)
               ? TRUE
               : FALSE;
}

BOOL TranslateMessage(const MSG* message) {
    Desktop* const desktop = Desktop::current();
    if (!message || !desktop || !window_from(message->hwnd) || (message->lParam & kTransitionUp)) {
        return FALSE;
    }
    if (message->message == WM_KEYDOWN) {
        const WPARAM c = character_of(message->wParam, desktop->key_state(VK_CONTROL) < 0);
        if (c) {
            desktop->queue().post_translated(
                MSG{message->hwnd, WM_CHAR, c, message->lParam, message->time, message->pt});
            return TRUE;
        }
    } else if (message->message == WM_SYSKEYDOWN && (message->lParam & kAltContext)) {
        const WPARAM c = system_character_of(message->wParam, desktop->key_state(VK_SHIFT) < 0);
        if (c) {
            desktop->queue().post_translated(
                MSG{message->hwnd, WM_SYSCHAR, c, message->lParam, message->time, message->pt});
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* message) {
    Desktop* const desktop = Desktop::current();
    if (!message || !desktop) {
        return 0;
    }
    return desktop->dispatch(*message);
}

BOOL WaitMessage() {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        return FALSE;
    }
    desktop->wait_message();
    return TRUE;
}

DWORD GetMessageTime() {
    Desktop* const desktop = Desktop::current();
    return desktop ? desktop->last_message().time : 0;
}
