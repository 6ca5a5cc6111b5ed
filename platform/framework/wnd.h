#pragma once

// CWnd: the framework's object for one window handle.
//
// An object bound with Attach or SubclassWindow is the window's permanent object: FromHandle and
// GetDlgItem give it for that handle until the window is destroyed (WM_NCDESTROY detaches it).
// Subclassing routes the window's messages through the object's message map first; what the
// map does not handle goes to the procedure the window had before (the "super" procedure).
// FromHandle gives a temporary object for any other live window; temporaries are owned by the
// framework and reclaimed after their window is gone.

#include "platform/api/platform.h"
#include "platform/framework/cmd_target.h"

class CDataExchange;
class CMenu;
class CString;

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;

    static CWnd* FromHandle(HWND hWnd);           // Null only for a null or dead handle.
    static CWnd* FromHandlePermanent(HWND hWnd);  // Null when no object is bound.

    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }  // NOLINT: the framework's convention.

    // Texts, as narrow code page 932.
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    // Relatives.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    CMenu* GetSystemMenu(BOOL bRevert) const;
    static CWnd* GetFocus();
    static CWnd* GetActiveWindow();
    CWnd* SetFocus();

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // State and geometry.
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL ShowWindow(int nCmdShow);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    virtual BOOL DestroyWindow();

    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);
    // Runs DoDataExchange in the given direction: TRUE from controls to members.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Offered every message that the framework's pumps take for this window or a descendant,
    // before it is translated and dispatched. TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to the permanent objects of its window and then of each parent, up to
    // and including `hWndStop`; TRUE as soon as one consumes it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's own processing: the super procedure, or the platform's default.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the map's handler for the message; FALSE when the map has none.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Routes a command to this object's map and, when it has no handler, to the application's.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Called after the window is gone and the object detached.
    virtual void PostNcDestroy() {}
    // The default processing of the message being handled now.
    LRESULT Default();

    // Default handlers that derived maps may name and derived handlers may call.
    void OnPaint();
    void OnSysCommand(UINT nID, LPARAM lParam);

    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    static LRESULT window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_nc_destroy(WPARAM wparam, LPARAM lparam);

    bool bound_ = false;  // This object is m_hWnd's permanent object (not a temporary).
};
