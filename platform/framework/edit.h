#pragma once

// CEdit: the wrapper of a single-line edit control.

#include "platform/framework/wnd.h"

class CEdit : public CWnd {
public:
    void SetSel(int nStartChar, int nEndChar);  // Characters; -1 as the end means the text's end.
    void ReplaceSel(LPCTSTR lpszNewText);
    void SetLimitText(UINT nMax);  // Bytes of narrow text; 0 lifts the limit.
};
