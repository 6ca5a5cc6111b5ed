#pragma once

// Dialog data exchange: the context handed to DoDataExchange, and the binding of a control to
// its member wrapper.

#include "platform/api/platform.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: from the controls to the members.
    CWnd* m_pDlgWnd;
};

// Binds `rControl` to the dialog's control `nIDC` (subclassing it, so that it becomes that
// control's permanent object) when the wrapper is not bound yet; does nothing otherwise, and
// nothing when the dialog has no such control.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
