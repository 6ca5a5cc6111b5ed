#pragma once

namespace plat::window {

// State that a layer above the window core keeps per desktop (the menus behind their handles,
// for one). The desktop owns it without knowing its type: it is made on the first request and
// destroyed with the desktop, after every window, so nothing of it survives into the next one.
class DesktopExtension {
public:
    virtual ~DesktopExtension() = default;
};

}  // namespace plat::window
