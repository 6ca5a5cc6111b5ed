// Must not compile: a paint entry whose handler takes an argument. The entry factories accept a
// handler only in the shape its message calls it with.

#include "platform/framework/cmd_target.h"

class WrongSignature : public CCmdTarget {
public:
    void OnPaint(int) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WrongSignature, CCmdTarget)
ON_WM_PAINT()
END_MESSAGE_MAP()
