#include "platform/driver/sdl/x11/x11_error_policy.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Called by Xlib on a fatal error of the connection; it must not return (Xlib would exit()).
// Only async-signal-safe calls: the process may be anywhere, and nothing of it can be trusted.
// The line names the program as its other messages do ("Quorvane: ...").
[[noreturn]] int end_on_lost_connection(Display*) {
    static char separator[] = ": ";
    static char message[] = "the connection to the X server was lost\n";
    char* name = program_invocation_short_name;
    iovec parts[] = {{name, std::strlen(name)},
                     {separator, sizeof separator - 1},
                     {message, sizeof message - 1}};
    const ssize_t written = writev(STDERR_FILENO, parts, 3);
    static_cast<void>(written);
    _exit(1);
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

void end_when_the_server_goes() {
    XSetIOErrorHandler(&end_on_lost_connection);
}

}  // namespace plat::driver::sdl
