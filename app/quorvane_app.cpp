#include "app/quorvane_app.h"

#include "ui/quorvane_dlg.h"

namespace {

// The per-user settings key, as code page 932 bytes (33 characters, 64 bytes), since the
// framework's narrow texts are code page 932 and this file is UTF-8:
// "アプリケーション ウィザードで生成されたローカル アプリケーション".
constexpr char kRegistryKey[] =
    // アプリケーション + space
    "\x83\x41\x83\x76\x83\x8A\x83\x50\x81\x5B\x83\x56\x83\x87\x83\x93\x20"
    // ウィザードで生成された
    "\x83\x45\x83\x42\x83\x55\x81\x5B\x83\x68\x82\xC5\x90\xB6\x90\xAC\x82\xB3\x82\xEA\x82\xBD"
    // ローカル + space
    "\x83\x8D\x81\x5B\x83\x4A\x83\x8B\x20"
    // アプリケーション
    "\x83\x41\x83\x76\x83\x8A\x83\x50\x81\x5B\x83\x56\x83\x87\x83\x93";
static_assert(sizeof(kRegistryKey) == 64 + 1);

}  // namespace

BEGIN_MESSAGE_MAP(CQuorvaneApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CQuorvaneApp::CQuorvaneApp() {}

CQuorvaneApp theApp;

BOOL CQuorvaneApp::InitInstance() {
    INITCOMMONCONTROLSEX InitCtrls;
    InitCtrls.dwSize = sizeof(InitCtrls);
    InitCtrls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&InitCtrls);

    CWinApp::InitInstance();

    AfxEnableControlContainer();

    SetRegistryKey(kRegistryKey);

    CQuorvaneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The framework clears the main-window reference when it destroys the window; a window that
    // was never created (DoModal gave -1) leaves it naming dlg, which dies with this scope.
    m_pMainWnd = nullptr;

    // The calculator is closed: no message loop follows.
    return FALSE;
}
