#include "ui/quorvane_dlg.h"

#include "calc/fee.h"
#include "res/resource.h"
#include "ui/about_entry.h"

BEGIN_MESSAGE_MAP(CQuorvaneDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDOK, &CQuorvaneDlg::OnOkClicked)
END_MESSAGE_MAP()

CQuorvaneDlg::CQuorvaneDlg() : CDialog(IDD_CALCULATOR) {
    m_hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

void CQuorvaneDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_POWER, m_editPower);
    DDX_Control(pDX, IDC_MINUTES, m_editMinutes);
    DDX_Control(pDX, IDC_PRICE, m_editPrice);
    DDX_Control(pDX, IDC_FEE, m_staticFee);
}

BOOL CQuorvaneDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    AddAboutEntry(this);

    SetIcon(m_hIcon, TRUE);   // ICON_BIG
    SetIcon(m_hIcon, FALSE);  // ICON_SMALL

    GetDlgItem(IDC_PRICE)->SetWindowText("26");

    // The dialog manager gives the focus to the first tab stop: the OK button.
    return TRUE;
}

BOOL CQuorvaneDlg::PreTranslateMessage(MSG* pMsg) {
    // Escape is swallowed before the dialog manager could turn it into Cancel or a field could
    // see it.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CQuorvaneDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The platform keeps the low four bits of a system command for itself.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        ShowAboutBox();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CQuorvaneDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }

    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    int cxIcon = GetSystemMetrics(SM_CXICON);
    int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // Signed division truncates toward zero: a client one pixel narrower than the icon puts it
    // at 0, two narrower at -1.
    int x = (rect.Width() - cxIcon + 1) / 2;
    int y = (rect.Height() - cyIcon + 1) / 2;

    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CQuorvaneDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CQuorvaneDlg::OnOkClicked() {
    CWnd* pPower = GetDlgItem(IDC_POWER);
    CWnd* pMinutes = GetDlgItem(IDC_MINUTES);
    CWnd* pPrice = GetDlgItem(IDC_PRICE);
    CWnd* pFee = GetDlgItem(IDC_FEE);

    // A limit of 99 counts the NUL: at most 98 bytes of each field take part.
    char szPower[100] = "";
    char szMinutes[100] = "";
    char szPrice[100] = "";
    char szFee[100] = "";
    pPower->GetWindowText(szPower, 99);
    pMinutes->GetWindowText(szMinutes, 99);
    pPrice->GetWindowText(szPrice, 99);

    CalculateFeeText(szPower, szMinutes, szPrice, szFee);

    pFee->SetWindowText(szFee);
}
