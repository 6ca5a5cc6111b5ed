/*
 * Forwards drawing to the platform's global functions, passing the wrapper's m_hDC.
 */
#include "platform/framework/dc.h"

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

void CDC::FillSolidRect(LPCRECT lpRect, DWORD color) {
    ::FillRect(m_hDC, lpRect, color);
}
