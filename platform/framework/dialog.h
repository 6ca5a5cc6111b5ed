#pragma once

// CDialog: a dialog built from a template of the resource module and run modally by the
// framework's own loop, so that every message passes the framework's pre-translation first.

#include "platform/framework/wnd.h"

class CDialog : public CWnd {
public:
    // `pParentWnd` null: the dialog is owned by the application's main window (unless it is the
    // main window itself).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Disables the owner, creates the window, runs the modal loop until EndDialog, then hides the
    // window, enables the owner, gives it back the activation and destroys the window. Gives the
    // end code, or -1 when the template is missing or the window could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Keyboard and mouse messages addressed to the dialog or its controls go to the dialog
    // manager (Tab, Enter, Escape, access keys), which claims them.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Runs the data exchange from members to controls. TRUE lets the dialog manager give the
    // focus to the first tab stop.
    virtual BOOL OnInitDialog();

    // The topic of context help for this dialog: the help base plus the template identifier.
    DWORD GetHelpContext() const;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    UINT m_nIDHelp;
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    HWND create_window(HWND owner);
    static INT_PTR dialog_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    BOOL handle_init_dialog();
    HWND choose_owner() const;
    void run_modal_loop();

    int m_nModalResult = -1;
    bool ending_ = false;
};
