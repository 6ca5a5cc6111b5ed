#include "platform/driver/sdl/x11_error_policy.h"

#include <SDL2/SDL_video.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

namespace plat::driver::sdl {
namespace {

XErrorHandler previous_handler = nullptr;

int handle_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void tolerate_stale_wakeups() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        return;
    }
    // SDL installs its own handler each time it opens the display; ours goes on top of it.
    const XErrorHandler current = XSetErrorHandler(&handle_error);
    if (current != &handle_error) {
        previous_handler = current;
    }
}

}  // namespace plat::driver::sdl
