#include "platform/driver/sdl/x11/x11_error_policy.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace plat::driver::sdl {
namespace {

XErrorHandler previous_handler = nullptr;
bool installed = false;

int handle_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void tolerate_stale_wakeups() {
    if (installed) {
        return;
    }
    // Xlib's handler is one per process. SDL keeps the handler it finds when it opens the display,
    // passes every error on to it, and puts it back when it closes the display; so ours, installed
    // first, stays in force from start-up until after SDL has closed its last connection, which is
    // when the stale wake-up's answer arrives.
    previous_handler = XSetErrorHandler(&handle_error);
    installed = true;
}

}  // namespace plat::driver::sdl
