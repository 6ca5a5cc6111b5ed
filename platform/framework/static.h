#pragma once

// CStatic: the wrapper of a static text or icon control.

#include "platform/framework/wnd.h"

class CStatic : public CWnd {
public:
    HICON SetIcon(HICON hIcon);  // Gives the icon shown before.
    HICON GetIcon() const;
};
