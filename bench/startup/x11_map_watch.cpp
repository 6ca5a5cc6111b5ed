/*
 * Detects when a process's window appears on an X server by watching the root window for map
 * notifications. The constructor selects those events once for the life of the connection, arm
 * empties the queue before a run, and wait_for_map matches each new map to the process through the
 * window's _NET_WM_PID property.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "bench/startup/map_watch.h"

namespace quorvane::bench {
namespace {

std::optional<long> window_pid(Display* display, Window window) {
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A missing property still returns Success, with no items, so both are tested.
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) != Success ||
        data == nullptr || items == 0) {
        if (data != nullptr) {
            XFree(data);
        }
        return std::nullopt;
    }
    // Xlib hands back 32-bit property items as an array of long, even where long has 64 bits.
    const long pid = reinterpret_cast<long*>(data)[0];
    XFree(data);
    return pid;
}

class X11MapWatch final : public MapWatch {
public:
    explicit X11MapWatch(Display* display) : display_(display) {
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    }
    ~X11MapWatch() override { XCloseDisplay(display_); }
    X11MapWatch(const X11MapWatch&) = delete;
    X11MapWatch& operator=(const X11MapWatch&) = delete;

    const char* name() const override { return "X11"; }

    // Waits until the server has handled earlier requests, including the event selection, then
    // discards queued events, so maps from a previous run are not seen.
    void arm() override { XSync(display_, True); }

    std::optional<Clock::time_point> wait_for_map(pid_t pid, Clock::time_point deadline) override {
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        while (Clock::now() < deadline) {
            // Drained before polling, because Xlib may already hold events in its own queue while
            // the socket has nothing to read.
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                // Override-redirect windows, such as menus and tooltips, do not count. A window
                // without a pid yields an empty optional, which equals no pid.
                if (event.type == MapNotify && !event.xmap.override_redirect &&
                    window_pid(display_, event.xmap.window) == pid) {
                    return Clock::now();
                }
            }
            // The 100 ms limit brings the loop back to its deadline check even when no event
            // comes.
            poll(&fd, 1, 100);
        }
        return std::nullopt;
    }

private:
    Display* display_;
};

}  // namespace

std::unique_ptr<MapWatch> open_x11_map_watch() {
    Display* display = XOpenDisplay(nullptr);
    return display != nullptr ? std::make_unique<X11MapWatch>(display) : nullptr;
}

}  // namespace quorvane::bench
