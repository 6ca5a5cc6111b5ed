#pragma once

// CPaintDC: painting of a window between BeginPaint (construction) and EndPaint (destruction).

#include "platform/framework/dc.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};
