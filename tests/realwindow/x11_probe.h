#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/draw/surface.h"

namespace realwindow {

// A second connection to the X server the test runs on, to look at windows from outside the
// driver, as the desktop sees them.
class X11Probe {
public:
    X11Probe();
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool connected() const { return display_ != nullptr; }
    // The top-level window whose name is `title`, or nothing.
    std::optional<unsigned long> find_window(const std::string& title) const;
    // The window's pixel at (x, y) as 0xFFRRGGBB.
    std::optional<std::uint32_t> pixel(unsigned long window, int x, int y) const;
    // Sends the window manager's close request (WM_DELETE_WINDOW), as a close box would.
    void request_close(unsigned long window) const;
    // Binds the Unicode character to a key code that has no key symbol yet, so that typing it
    // with xdotool needs no temporary binding (which the server drops again before a client
    // reads the key). True when a free key code was found.
    bool bind_character(char32_t character) const;
    // Publishes the work area a desktop's panels leave (_NET_WORKAREA on the root window), as a
    // window manager does; an empty rectangle removes it.
    void set_work_area(int x, int y, int width, int height) const;
    // The window's _NET_WM_ICON width, or 0 when it has no icon.
    int icon_width(unsigned long window) const;

private:
    void* display_;
};

// The X connection and window behind one of SDL's windows in this process.
struct NativeX11 {
    void* display = nullptr;
    unsigned long window = 0;
};
std::optional<NativeX11> native_x11(std::uint32_t sdl_window_id);

// Sends a client message to `window` on the given connection and waits until the server has
// handled it (and reported any error).
void send_message(void* display, unsigned long window);

// Runs a shell command and gives its standard output; empty when it fails.
std::string run(const std::string& command);

}  // namespace realwindow
