/*
 * Carries the application object from registration to exit status. The constructor registers it,
 * initialize_framework fills in the names and paths, and Run pumps messages until the quit
 * request, after which ExitInstance reads the status from the last message. Pre-translation turns
 * the help key into a command for the main window, while OnHelp picks the topic from the dialog in
 * use.
 */
#include "platform/framework/win_app.h"

#include <array>

#include "platform/framework/dialog.h"
#include "platform/framework/globals.h"
#include "platform/framework/help.h"
#include "platform/framework/message_pump.h"
#include "platform/framework/narrow_string.h"
#include "platform/framework/wnd.h"

namespace {
// The framework's own message when the help viewer cannot be started.
constexpr char kFailedToLaunchHelp[] = "Failed to launch help.";
}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    plat::framework::register_application(this);
    if (lpszAppName != nullptr) {
        set_text(app_name_, m_pszAppName, lpszAppName);
    }
}

CWinApp::~CWinApp() {
    plat::framework::unregister_application(this);
}

// The exposed pointer aims into the slot's own buffer, so every change of the slot must come
// through here; assigning the string alone could leave the pointer dangling.
void CWinApp::set_text(std::string& slot, LPCTSTR& exposed, std::string value) {
    slot = std::move(value);
    exposed = slot.c_str();
}

void CWinApp::initialize_framework(HINSTANCE instance, LPCTSTR command_line, int show) {
    m_hInstance = instance;
    set_text(command_line_, m_lpCmdLine, command_line != nullptr ? command_line : "");
    m_nCmdShow = show;

    std::array<char, 4096> path{};
    ::GetModuleFileName(nullptr, path.data(), static_cast<DWORD>(path.size()));
    set_text(exe_name_, m_pszExeName, plat::framework::file_title(path.data()));
    set_text(help_file_path_, m_pszHelpFilePath, plat::framework::help_file_path(path.data()));
    // A name given to the constructor wins, then the resource title, then the executable's name,
    // which must therefore be set before this point.
    if (m_pszAppName == nullptr) {
        CString title;
        title.LoadString(AFX_IDS_APP_TITLE);
        set_text(app_name_, m_pszAppName, title.IsEmpty() ? exe_name_ : title.GetString());
    }
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    while (PumpMessage()) {
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    if (plat::framework::is_help_key(*pMsg)) {
        // Without a main window the help key goes on as an ordinary key press.
        if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) {
            m_pMainWnd->SendMessage(WM_COMMAND, ID_HELP, 0);
            return TRUE;
        }
    }
    HWND stop = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    return CWnd::WalkPreTranslateTree(stop, pMsg);
}

BOOL CWinApp::PumpMessage() {
    return plat::framework::pump_message() ? TRUE : FALSE;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    set_text(registry_key_, m_pszRegistryKey, lpszRegistryKey != nullptr ? lpszRegistryKey : "");
    // This copies the name as it stands now; unless the constructor received one, call this after
    // initialize_framework, or the profile name stays empty.
    set_text(profile_name_, m_pszProfileName, app_name_);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    HWND owner = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    if (!::WinHelp(owner, m_pszHelpFilePath, nCmd, dwData)) {
        AfxMessageBox(kFailedToLaunchHelp, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CWinApp::OnHelp() {
    const CDialog* dialog = plat::framework::dialog_holding_focus();
    // No dialog means no topic, so the general help finder opens instead.
    if (dialog == nullptr) {
        WinHelp(0, HELP_FINDER);
        return;
    }
    WinHelp(dialog->GetHelpContext(), HELP_CONTEXT);
}
