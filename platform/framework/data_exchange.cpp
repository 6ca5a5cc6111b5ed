/*
 * Binds a wrapper only while its handle is null, so repeated exchanges do not subclass twice.
 */
#include "platform/framework/data_exchange.h"

#include "platform/framework/wnd.h"

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd != nullptr) {
        return;
    }
    rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}
