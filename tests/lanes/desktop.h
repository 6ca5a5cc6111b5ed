#pragma once

// The desktop that a real-window lane runs the program on, seen from outside as a user and the
// desktop see it: its windows, their pixels, keys and clicks, the close request. Each kind of
// desktop also says what it cannot do by nature, so that one test body serves every lane.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace quorvane::test {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(const Box& inner) const {
        return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
               inner.y + inner.height <= y + height;
    }
    int centre_x() const { return x + width / 2; }
    int centre_y() const { return y + height / 2; }
};

// A window as the desktop names it: an X window or a sway container.
using WindowId = std::uint64_t;

class Desktop {
public:
    virtual ~Desktop() = default;

    // The display places top-level windows where the program asks (false on Wayland, where the
    // compositor decides).
    virtual bool places_windows() const = 0;
    // The window manager keeps Alt+Space for its own window menu (openbox does).
    virtual bool keeps_alt_space() const = 0;
    // The owner relation can be read from outside (WM_TRANSIENT_FOR on X11; sway's tree does
    // not show an xdg_toplevel's parent).
    virtual bool shows_owner() const = 0;
    // A popup menu opened from the keyboard is a window of its own that the desktop activates
    // (no lane's desktop does this now: on X11 menus are popup windows, on Wayland xdg_popups
    // anchored to their owner).
    virtual bool keyboard_menu_is_window() const = 0;
    // The desktop enlarges the image of a program that draws at a smaller scale than its own to
    // that scale, and screen grabs are in the desktop's pixels (a Wayland compositor with a
    // doubled output does both; an X server shows every image as it is).
    virtual bool enlarges_smaller_scales() const = 0;

    // The shown top-level windows captioned `title`, bottom of the stack first.
    virtual std::vector<WindowId> windows(const std::string& title) = 0;
    // Where the window's content lies on the screen, in pixels.
    virtual std::optional<Box> bounds(WindowId window) = 0;
    // The area that windows are placed in (the screen less any panels).
    virtual Box work_area() = 0;
    // The window's pixels as 0xFFRRGGBB.
    virtual std::optional<plat::draw::Surface> grab(WindowId window) = 0;
    // The window that the desktop shows as active (has the keyboard), or nothing.
    virtual std::optional<WindowId> active() = 0;
    // The window that `window` is owned by, as the desktop knows it.
    virtual std::optional<WindowId> owner(WindowId window) = 0;
    // The window's class, by which the desktop matches it to a desktop entry (WM_CLASS's class
    // on X11, the app_id on Wayland).
    virtual std::string window_class(WindowId window) = 0;
    // The window floats above the others rather than being laid out beside them.
    virtual bool floats(WindowId window) = 0;
    // `upper` is stacked above `lower`.
    virtual bool above(WindowId upper, WindowId lower) = 0;

    // Presses and releases each chord ("Tab", "Return", "alt+space", "alt+F4", "a"), in order.
    virtual void keys(const std::vector<std::string>& chords) = 0;
    // Types the text as a keyboard would (digits only are needed).
    virtual void type(const std::string& text) = 0;
    // A left click at (x, y) inside the window; false when the desktop has no pointer to do it.
    virtual bool click(WindowId window, int x, int y) = 0;
    // The desktop's close request, as its close button or task bar sends it.
    virtual void request_close(WindowId window) = 0;
    // The desktop's request to show the window full screen, as `wmctrl -b add,fullscreen` sends
    // it; false when the lane cannot send one.
    virtual bool request_fullscreen(WindowId window) = 0;
    // The desktop shows the window full screen.
    virtual bool fullscreen(WindowId window) = 0;
    // Sets the scale that the desktop asks new programs for, as its settings panel does (on X11
    // Xft.dpi in the X resources, 1 removing it; on Wayland the output's scale); false when the
    // lane cannot.
    virtual bool set_scale(double scale) = 0;
};

// The desktop that this process runs on, from QUORVANE_LANE ("bare", "wm" or "wayland") and the
// session's DISPLAY or WAYLAND_DISPLAY; nothing when there is none.
std::unique_ptr<Desktop> open_desktop();

// Runs a shell command and gives its standard output; empty when it fails.
std::string capture(const std::string& command);

}  // namespace quorvane::test
