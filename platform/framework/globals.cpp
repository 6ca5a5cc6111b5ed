/*
 * Keeps the pointer to the process's one application object and answers the framework's global
 * queries from it. The main window and the caption are read through that pointer at each call, so
 * they follow the object's current state and become null without one.
 */
#include "platform/framework/globals.h"

#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"

namespace {
CWinApp* g_application = nullptr;
}

namespace plat::framework {

void register_application(CWinApp* app) {
    // There is one application object per process; a second would silently take over the first's
    // commands and main window.
    if (g_application != nullptr) {
        __builtin_trap();
    }
    g_application = app;
}

void unregister_application(CWinApp* app) {
    // An object that is not the registered one leaves the registration as it is.
    if (g_application == app) {
        g_application = nullptr;
    }
}

}  // namespace plat::framework

CWinApp* AfxGetApp() {
    return g_application;
}

CWnd* AfxGetMainWnd() {
    return g_application != nullptr ? g_application->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    return ::GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return ::GetModuleHandle(nullptr);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType) {
    HWND owner = ::GetActiveWindow();
    // With neither an active nor a main window, the box has no owner.
    if (owner == nullptr) {
        CWnd* main = AfxGetMainWnd();
        owner = main != nullptr ? main->m_hWnd : nullptr;
    }
    LPCTSTR caption = g_application != nullptr ? g_application->m_pszAppName : nullptr;
    return ::MessageBox(owner, lpszText, caption, nType);
}

void AfxEnableControlContainer() {}
