#pragma once

// The calculator: the application's main window, a modal dialog laid out by IDD_CALCULATOR. OK
// and Enter show the fee for the three fields in the result label; Escape does nothing; the
// system menu carries the About entry; the window draws its icon itself while minimised.

#include "platform/framework/framework.h"

class CQuorvaneDlg : public CDialog {
public:
    CQuorvaneDlg();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnOkClicked();
    DECLARE_MESSAGE_MAP()

    HICON m_hIcon;  // The application icon; shared by the resources, never destroyed.
    CEdit m_editPower;
    CEdit m_editMinutes;
    CEdit m_editPrice;
    CStatic m_staticFee;
};
