/*
 * Turns each call into one message to the edit control, which itself holds the text and selection.
 */
#include "platform/framework/edit.h"

void CEdit::SetSel(int nStartChar, int nEndChar) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText) {
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::SetLimitText(UINT nMax) {
    SendMessage(EM_LIMITTEXT, nMax, 0);
}
