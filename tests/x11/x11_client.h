#pragma once

// A second client of the X server that the real-window tests run on, to see the program's windows
// as the desktop does: find them by title, read their pixels and properties, ask them to close,
// and set up the server as a desktop would (a work area, a keyboard mapping).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace plat::driver::sdl::test {

class X11Client {
public:
    X11Client();  // Connects to $DISPLAY.
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool connected() const { return display_ != nullptr; }
    // The windows whose name (WM_NAME, decoded to UTF-8) is `title`, in the server's stacking
    // order (bottom first).
    std::vector<unsigned long> find_windows(const std::string& title) const;
    // The topmost window whose name is `title`, or nothing.
    std::optional<unsigned long> find_window(const std::string& title) const;
    // The window's pixels as 0xFFRRGGBB; nothing when they cannot be read.
    std::optional<plat::draw::Surface> grab(unsigned long window) const;
    // One pixel of the window as 0xFFRRGGBB.
    std::optional<std::uint32_t> pixel(unsigned long window, int x, int y) const;
    // The window manager's close request (WM_DELETE_WINDOW), as a close box would send it.
    void request_close(unsigned long window) const;
    // Asks the window manager to add a state such as "_NET_WM_STATE_FULLSCREEN" to the window, as
    // a pager or `wmctrl -b add,fullscreen` does (an EWMH client message to the root window).
    void request_state(unsigned long window, const std::string& state) const;
    // Whether the window's _NET_WM_STATE holds `state`.
    bool has_state(unsigned long window, const std::string& state) const;
    // Binds the Unicode character to a key code that has no key symbol yet, so that typing it
    // with xdotool needs no temporary binding (which the server drops again before a client
    // reads the key). True when a free key code was found.
    bool bind_character(char32_t character) const;
    // Publishes the work area a desktop's panels leave (_NET_WORKAREA on the root window), as a
    // window manager does; an empty rectangle removes it.
    void set_work_area(int x, int y, int width, int height) const;
    // The window's _NET_WM_ICON width, or 0 when it has no icon.
    int icon_width(unsigned long window) const;
    // Moves the window, as a window manager placing it would.
    void move(unsigned long window, int x, int y) const;
    // The window named in the window's WM_TRANSIENT_FOR, or 0 when it names none.
    unsigned long transient_for(unsigned long window) const;

    // A rectangle in screen pixels.
    struct Bounds {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // The shown (viewable) windows whose UTF-8 caption (_NET_WM_NAME) is `title`, bottom of the
    // stack first. WM_NAME cannot hold the program's Japanese captions.
    std::vector<unsigned long> shown_windows(const std::string& title) const;
    // Where the window lies on the screen; under a window manager its frame is not included.
    std::optional<Bounds> bounds(unsigned long window) const;
    // The work area (the first desktop's _NET_WORKAREA), else the whole screen.
    Bounds work_area() const;
    // The active window as a window manager names it (_NET_ACTIVE_WINDOW), else the window with
    // the input focus; 0 when there is none.
    unsigned long active_window() const;
    // `upper` is stacked above `lower`, compared between the root window's children that hold
    // them (a window manager's frames).
    bool is_above(unsigned long upper, unsigned long lower) const;
    // A text property such as WM_NAME: the name of its encoding and its text decoded to UTF-8.
    struct TextProperty {
        std::string encoding;
        std::string utf8;
    };
    // Nothing when the window has no such property or it cannot be decoded.
    std::optional<TextProperty> text_property(unsigned long window, const std::string& name) const;
    // The class half of the window's WM_CLASS; empty when it has none.
    std::string window_class(unsigned long window) const;
    // Replaces the X resources (RESOURCE_MANAGER on the root window), as xrdb does; empty text
    // removes them.
    void set_resources(const std::string& text) const;

private:
    void* display_;
};

// Sends an empty client message to `window` on the given connection (a Display*) and waits until
// the server has handled it (and reported any error).
void send_message(void* display, unsigned long window);

// Runs a shell command and gives its standard output; empty when it fails.
std::string run(const std::string& command);

}  // namespace plat::driver::sdl::test
