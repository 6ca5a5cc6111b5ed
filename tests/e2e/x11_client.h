#pragma once

// A client of the X server that the real-window tests run on, to see the program's windows as
// the desktop does: find them by title, read their pixels, ask them to close.

#include <optional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace e2e {

class X11Client {
public:
    X11Client();
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool connected() const { return display_ != nullptr; }
    // The windows whose name is `title`, in the server's stacking order (bottom first).
    std::vector<unsigned long> find_windows(const std::string& title) const;
    // The window's pixels as 0xFFRRGGBB; nothing when it cannot be read.
    std::optional<plat::draw::Surface> grab(unsigned long window) const;
    // The window manager's close request (WM_DELETE_WINDOW).
    void request_close(unsigned long window) const;

private:
    void* display_;
};

}  // namespace e2e
