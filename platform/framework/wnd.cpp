/*
 * Ties an object to a window handle and carries that window's messages to it. Attach records the
 * object in HandleMap; SubclassWindow also puts window_procedure in place of the window's own
 * procedure, which is kept in m_pfnSuper. A message then goes from window_procedure, which finds
 * the object by its handle, to WindowProc, OnWndMsg and the message map, and falls back to
 * DefWindowProc when no handler takes it. WM_NCDESTROY leaves this path and ends the binding. The
 * short methods hand m_hWnd to the platform call of the same name.
 */
#include "platform/framework/wnd.h"

#include <vector>

#include "platform/framework/data_exchange.h"
#include "platform/framework/globals.h"
#include "platform/framework/handle_map.h"
#include "platform/framework/menu.h"
#include "platform/framework/narrow_string.h"
#include "platform/framework/win_app.h"

using plat::framework::CurrentMessage;
using plat::framework::HandleMap;

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    if (bound_) {
        // The window outlives its object: give it back its own procedure, so that nothing reaches
        // the object after this point.
        if (m_pfnSuper != nullptr && ::IsWindow(m_hWnd)) {
            UnsubclassWindow();
        } else {
            Detach();
        }
    }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    // The permanent object is looked up first, so that callers reach the derived object and its
    // state rather than a temporary.
    if (CWnd* bound = FromHandlePermanent(hWnd)) {
        return bound;
    }
    return ::IsWindow(hWnd) ? HandleMap::instance().temporary(hWnd) : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return HandleMap::instance().permanent(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew) {
    // An object serves one window at a time: it must be detached before it can take another, even
    // the same one again.
    if (m_hWnd != nullptr || hWndNew == nullptr || !::IsWindow(hWndNew)) {
        return FALSE;
    }
    // The members are set only after the map accepts the pair, so a refused bind leaves the object
    // unattached.
    if (!HandleMap::instance().bind(hWndNew, this)) {
        return FALSE;
    }
    m_hWnd = hWndNew;
    bound_ = true;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    // Only a bound object has an entry in the permanent map; a temporary one just forgets its
    // handle.
    if (bound_) {
        HandleMap::instance().unbind(hwnd);
        bound_ = false;
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd)) {
        return FALSE;
    }
    // The platform keeps window procedures as pointer-sized values; this is its documented way of
    // exchanging one.
    const LONG_PTR previous =
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&window_procedure));
    m_pfnSuper = reinterpret_cast<WNDPROC>(previous);
    // A null previous procedure counts as a failed exchange. The binding made by Attach is undone,
    // so the object can be used again.
    if (m_pfnSuper == nullptr) {
        Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr) {
        return FALSE;
    }
    // The parent's window and its controls must exist by now; an identifier that matches no
    // control gives FALSE.
    HWND control = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return control != nullptr ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The old procedure must go back before Detach, which clears both the handle and m_pfnSuper.
    // For an object that was only attached this is a plain Detach.
    if (m_hWnd != nullptr && m_pfnSuper != nullptr) {
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    return Detach();
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    // One byte more than the text length leaves room for the terminating NUL. The vector starts
    // zeroed, so a window without text gives an empty string.
    std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLength()) + 1);
    ::GetWindowText(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    rString = buffer.data();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLength(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND hwnd = m_hWnd;
    // Climbs only while the window is a child: from a button in a dialog it stops at the dialog,
    // and does not go on to the dialog's owner.
    while (hwnd != nullptr && (::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        hwnd = ::GetParent(hwnd);
    }
    return FromHandle(hwnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    // WM_SETICON answers with the icon it replaces, which goes back to the caller; neither icon is
    // destroyed here.
    const LRESULT previous =
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    return reinterpret_cast<HICON>(previous);
}

BOOL CWnd::DestroyWindow() {
    // For a subclassed window WM_NCDESTROY arrives during this call, so on return the object is
    // detached, and gone if its PostNcDestroy deletes it.
    return m_hWnd != nullptr ? ::DestroyWindow(m_hWnd) : FALSE;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // Without a caption the application's name is used; with no application object the null is
    // passed on as it is.
    if (lpszCaption == nullptr && AfxGetApp() != nullptr) {
        lpszCaption = AfxGetApp()->m_pszAppName;
    }
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    // The exchange object lives only for this call, so DoDataExchange must not keep the pointer.
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND hwnd = pMsg->hwnd; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        // Windows without a permanent object are passed over, and the walk goes on to their
        // parent. When hWndStop is not among the ancestors, the walk ends at the first window with
        // no parent; a message with no window is offered to nobody.
        CWnd* object = FromHandlePermanent(hwnd);
        if (object != nullptr && object->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
        if (hwnd == hWndStop) {
            break;
        }
    }
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The result from OnWndMsg counts only when it returns TRUE; otherwise the default processing
    // supplies it.
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper != nullptr) {
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    }
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Commands are matched by identifier and notification code, not by message number, so they
    // skip the lookup below. A handled command answers 0.
    if (message == WM_COMMAND) {
        *pResult = 0;
        return OnCommand(wParam, lParam);
    }
    const plat::framework::MessageMapEntry* entry =
        plat::framework::find_message_entry(GetMessageMap(), message);
    if (entry == nullptr) {
        return FALSE;
    }
    *pResult = entry->thunk(*this, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word is the identifier and the high word the notification code: 0x03000064 gives
    // identifier 100 and code 768.
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (OnCmdMsg(id, code)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code);
}

LRESULT CWnd::Default() {
    const MSG* current = CurrentMessage::get();
    // Uses the message as window_procedure recorded it, so a handler that changes its arguments
    // does not change what the default processing sees. Outside a message for this window there is
    // nothing to repeat, and the result is 0.
    if (current == nullptr || current->hwnd != m_hWnd) {
        return 0;
    }
    return DefWindowProc(current->message, current->wParam, current->lParam);
}

void CWnd::OnPaint() {
    Default();
}

void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}

LRESULT CWnd::window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    CWnd* object = FromHandlePermanent(hwnd);
    // A plain Detach leaves this procedure installed with no object behind it; the platform's
    // default then answers. UnsubclassWindow is the way to give the window its former procedure
    // back.
    if (object == nullptr) {
        return ::DefWindowProc(hwnd, message, wparam, lparam);
    }
    // Kept as a local for the whole dispatch, because Default reads it while the handler runs.
    CurrentMessage current(MSG{hwnd, message, wparam, lparam, 0, {0, 0}});
    // Handled apart from WindowProc, so a message map entry for WM_NCDESTROY is not run; derived
    // classes act in PostNcDestroy instead.
    if (message == WM_NCDESTROY) {
        return object->handle_nc_destroy(wparam, lparam);
    }
    return object->WindowProc(message, wparam, lparam);
}

LRESULT CWnd::handle_nc_destroy(WPARAM wparam, LPARAM lparam) {
    // The end of the main window is the end of the application: the quit request is posted (the
    // program need never read it) and the main-window reference cleared, so that nothing names
    // this object through it any more.
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        ::PostQuitMessage(0);
        app->m_pMainWnd = nullptr;
    }
    // The order matters: the default processing needs m_hWnd and m_pfnSuper, which Detach clears.
    // PostNcDestroy comes last because an override may delete the object, so only the local result
    // is used after it.
    const LRESULT result = DefWindowProc(WM_NCDESTROY, wparam, lparam);
    Detach();
    PostNcDestroy();
    return result;
}
