#pragma once

// CDC: the wrapper of a device context handle.

#include "platform/api/platform.h"

class CDC {
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON hIcon);
    void FillSolidRect(LPCRECT lpRect, DWORD color);  // Colour as 0x00BBGGRR.
};
