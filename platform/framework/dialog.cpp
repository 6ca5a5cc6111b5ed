#include "platform/framework/dialog.h"

#include <utility>

#include "platform/framework/globals.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/win_app.h"

namespace {

// The dialog whose window CreateDialogParam is making. The window's first message binds it, so
// that even the messages before WM_INITDIALOG find their object.
CDialog* g_dialog_being_created = nullptr;

bool is_key_or_mouse_message(UINT message) {
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_RBUTTONUP);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
    m_nModalResult = -1;
    ending_ = false;
    HWND owner = choose_owner();
    const bool disable_owner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disable_owner) {
        ::EnableWindow(owner, FALSE);
    }
    HWND created = create_window(owner);
    bool was_active = false;
    if (created != nullptr) {
        if (!ending_ && !::IsWindowVisible(m_hWnd)) {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
        }
        run_modal_loop();
        was_active = ::GetActiveWindow() == created;
        ::ShowWindow(created, SW_HIDE);
    }
    if (disable_owner) {
        ::EnableWindow(owner, TRUE);
    }
    if (was_active && owner != nullptr) {
        ::SetActiveWindow(owner);
    }
    if (created == nullptr) {
        return -1;
    }
    ::DestroyWindow(created);
    return m_nModalResult;
}

HWND CDialog::create_window(HWND owner) {
    g_dialog_being_created = this;
    HWND created = ::CreateDialogParam(AfxGetResourceHandle(),
                                       MAKEINTRESOURCE(static_cast<WORD>(m_nIDTemplate)), owner,
                                       &dialog_procedure, 0);
    g_dialog_being_created = nullptr;
    // A window that did not become this object's (its first message never came) is not ours to
    // run: the dialog fails as if it had not been created.
    if (created != nullptr && m_hWnd != created) {
        ::DestroyWindow(created);
        return nullptr;
    }
    return created;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    ending_ = true;
    if (m_hWnd != nullptr) {
        ::EndDialog(m_hWnd, nResult);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (m_hWnd == nullptr || !is_key_or_mouse_message(pMsg->message)) {
        return FALSE;
    }
    // Only messages for this dialog or one of its controls: the dialog manager claims every one.
    HWND hwnd = pMsg->hwnd;
    while (hwnd != nullptr && hwnd != m_hWnd &&
           (::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        hwnd = ::GetParent(hwnd);
    }
    if (hwnd != m_hWnd) {
        return FALSE;
    }
    return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

DWORD CDialog::GetHelpContext() const {
    return HID_BASE_RESOURCE + m_nIDHelp;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

INT_PTR CDialog::dialog_procedure(HWND hwnd, UINT message, WPARAM, LPARAM) {
    CWnd* object = FromHandlePermanent(hwnd);
    if (object == nullptr && g_dialog_being_created != nullptr) {
        CDialog* dialog = std::exchange(g_dialog_being_created, nullptr);
        if (dialog->SubclassWindow(hwnd)) {
            object = dialog;
        }
    }
    // Everything but the initialisation takes the dialog manager's default processing here: the
    // framework's own window procedure has already offered each message to the message map.
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    auto* dialog = dynamic_cast<CDialog*>(object);
    return dialog != nullptr ? dialog->handle_init_dialog() : TRUE;
}

BOOL CDialog::handle_init_dialog() {
    // Placement (centring a template without a position of its own) is the dialog manager's,
    // once this returns.
    return OnInitDialog();
}

HWND CDialog::choose_owner() const {
    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    if (parent == nullptr || parent == this || parent->m_hWnd == nullptr) {
        return nullptr;
    }
    CWnd* top = parent->GetTopLevelParent();
    return top != nullptr ? top->m_hWnd : nullptr;
}

void CDialog::run_modal_loop() {
    // A window destroyed by a handler ends the loop too: nothing would ever end it otherwise.
    while (!ending_ && m_hWnd != nullptr) {
        if (!plat::framework::pump_message()) {
            // The quit request belongs to the outermost loop: leave it in the queue for it.
            ::PostQuitMessage(static_cast<int>(plat::framework::last_message().wParam));
            break;
        }
    }
}
