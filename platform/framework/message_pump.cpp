/*
 * Runs one step of a message loop: take a message, offer it to pre-translation, then dispatch it
 * if nobody claimed it. The message lives in a slot shared by all loops, so a nested loop started
 * during dispatch overwrites it.
 */
#include "platform/framework/message_pump.h"

#include "platform/framework/globals.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"

namespace plat::framework {
namespace {

// The slot of a process without an application object (framework tests only).
MSG g_message_without_application{};

MSG& message_slot() {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_msgCur : g_message_without_application;
}

bool key_is_down(UINT virtual_key) {
    // The high bit of the state means the key is down, which makes the signed value negative.
    return ::GetKeyState(static_cast<int>(virtual_key)) < 0;
}

}  // namespace

bool pump_message() {
    MSG& message = message_slot();
    // The quit message is already in the slot when this gives false, so last_message() can still
    // read its exit status.
    if (!::GetMessage(&message, nullptr, 0, 0)) {
        return false;
    }
    CWinApp* app = AfxGetApp();
    const BOOL consumed = app != nullptr ? app->PreTranslateMessage(&message)
                                         : CWnd::WalkPreTranslateTree(nullptr, &message);
    if (!consumed) {
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
    }
    return true;
}

const MSG& last_message() {
    return message_slot();
}

bool is_help_key(const MSG& message) {
    return message.message == WM_KEYDOWN && message.wParam == VK_F1 && !key_is_down(VK_SHIFT) &&
           !key_is_down(VK_CONTROL) && !key_is_down(VK_MENU);
}

}  // namespace plat::framework
