#pragma once

#include "platform/api/types.h"
#include "platform/draw/classic/message_icon.h"

namespace plat::window {

class Desktop;

// The platform's message box: a small modal dialog owned by `owner` (its top-level window) with
// the caption, an icon when the type asks for one, the text, and an OK button. Enter, Escape,
// Space on the button, the button itself and the close box all end it. Only MB_OK exists on this
// platform: every way of ending the box returns IDOK.
class MessageBoxDialog {
public:
    // `text` and `caption` are code page 932; a null caption reads "Error".
    static int run(Desktop& desktop, HWND owner, LPCSTR text, LPCSTR caption, UINT type);
    // Whether `dialog` is a message box (for the accessible tree, which calls it an alert).
    static bool is_message_box(HWND dialog);
    // The icon that the type's MB_ICON* bits ask for.
    static draw::classic::MessageIcon icon_of(UINT type);

private:
    static INT_PTR procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
};

}  // namespace plat::window
