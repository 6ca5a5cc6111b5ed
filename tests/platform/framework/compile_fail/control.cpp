// Must compile: the same shapes as the failing cases, written correctly, so that a failure of
// those is the mistake they hold and not a broken include.

#include "platform/framework/cmd_target.h"

class Target : public CCmdTarget {
public:
    void OnPaint() {}
    void OnClicked() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Target, CCmdTarget)
ON_WM_PAINT()
ON_BN_CLICKED(1, &Target::OnClicked)
END_MESSAGE_MAP()
