#pragma once

#include "platform/api/types.h"

namespace plat::window {

// What the layers above the window core (the dialog manager, the menus) learn from it. The core
// calls nothing above itself: it tells its observers, which the desktop's set-up registers.
class DesktopObserver {
public:
    virtual ~DesktopObserver() = default;
    // The focus moved to `focus` (a live window), after it received WM_SETFOCUS.
    virtual void focus_changed(HWND /*focus*/) {}
    // The window is being destroyed: it has received WM_DESTROY and WM_NCDESTROY and is about to
    // leave the window table, so its handle is still valid during the call.
    virtual void window_destroyed(HWND /*window*/) {}
};

}  // namespace plat::window
