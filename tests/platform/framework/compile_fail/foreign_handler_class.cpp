// Must not compile: an entry naming a handler of a class that is not the map's class or a base.

#include "platform/framework/cmd_target.h"

class Other : public CCmdTarget {
public:
    void OnClicked() {}
};

class Target : public CCmdTarget {
public:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Target, CCmdTarget)
ON_BN_CLICKED(1, &Other::OnClicked)
END_MESSAGE_MAP()
