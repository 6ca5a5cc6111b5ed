/*
 * Takes the application object from start-up to its exit status, and releases the temporary window
 * objects last.
 */
#include "platform/framework/win_main.h"

#include "platform/framework/globals.h"
#include "platform/framework/handle_map.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"

int AfxWinMain(LPCTSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return -1;
    }
    app->initialize_framework(::GetModuleHandle(nullptr), lpCmdLine, nCmdShow);
    int status = 0;
    if (app->InitApplication() && app->InitInstance()) {
        status = app->Run();
    } else {
        // InitInstance may decline after it has created a main window, so that window is destroyed
        // before ExitInstance gives the status.
        if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr) {
            app->m_pMainWnd->DestroyWindow();
        }
        status = app->ExitInstance();
    }
    plat::framework::HandleMap::instance().clear_temporaries();
    return status;
}
