/*
 * Adds the About item to a window's system menu and runs the box it opens.
 */
#include "ui/about_entry.h"

#include "res/resource.h"
#include "ui/about_dlg.h"

void AddAboutEntry(CWnd* pWnd) {
    CMenu* pSysMenu = pWnd->GetSystemMenu(FALSE);
    if (pSysMenu == nullptr) {
        return;
    }
    CString strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    // Tested before the first append, so a missing string leaves no stray separator.
    if (strAboutMenu.IsEmpty()) {
        return;
    }
    pSysMenu->AppendMenu(MF_SEPARATOR);
    // OnSysCommand masks the low four bits, so IDM_ABOUTBOX must have them clear.
    pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
}

void ShowAboutBox() {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}
