#pragma once

// The About box: the icon, the version line, the copyright line and OK, laid out by
// IDD_ABOUTBOX. Everything it does is the dialog manager's and CDialog's: OK and Enter end it
// with IDOK; Escape, the close box and Alt+F4 with IDCANCEL.

#include "platform/framework/framework.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
