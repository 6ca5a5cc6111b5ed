#include <cstring>

#include "platform/api/functions.h"
#include "platform/window/desktop.h"

// Window texts. Texts cross this boundary in code page 932; the window keeps Unicode.

using plat::window::Desktop;
using plat::window::window_from;

int GetWindowText(HWND window, LPSTR buffer, int max_count) {
    if (!buffer || max_count <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (!window_from(window)) {
        return 0;
    }
    return static_cast<int>(Desktop::instance().send(
        window, WM_GETTEXT, static_cast<WPARAM>(max_count), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
    if (!window_from(window)) {
        return 0;
    }
    return static_cast<int>(Desktop::instance().send(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND window, LPCSTR text) {
    if (!window_from(window)) {
        return FALSE;
    }
    return Desktop::instance().send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE
                                                                                           : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int max_count) {
    const HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && max_count > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, max_count));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    const HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowText(item, text) : FALSE;
}
