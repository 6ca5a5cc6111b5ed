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
#include "tests/lanes/protocol_log.h"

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
    // (none does with today's drivers: on X11 menus are popup windows, on Wayland xdg_popups
    // anchored to their owner; the GNOME and KDE lanes read from the program's protocol log which
    // kind it made).
    virtual bool keyboard_menu_is_window() const = 0;
    // The desktop enlarges the image of a program that draws at a smaller scale than its own to
    // that scale, and screen grabs are in the desktop's pixels (a Wayland compositor with a
    // doubled output does both; an X server shows every image as it is).
    virtual bool enlarges_smaller_scales() const = 0;
    // Where the desktop put a window can be read from outside (mutter without its shell has no
    // interface that lists windows: there the program's protocol log gives their sizes only,
    // and bounds() puts every window at the origin).
    virtual bool shows_positions() const { return true; }
    // Which window is stacked above which can be read from outside.
    virtual bool shows_stacking() const { return true; }
    // grab() reads a window's pixels (mutter casts the screen only through PipeWire).
    virtual bool grabs_pixels() const { return true; }

    // The shown top-level windows captioned `title`, bottom of the stack first.
    virtual std::vector<WindowId> windows(const std::string& title) = 0;
    // Where the window's content lies on the screen, in pixels.
    virtual std::optional<Box> bounds(WindowId window) = 0;
    // The area that windows are placed in (the screen less any panels).
    virtual Box work_area() = 0;
    // The window's pixels as 0xFFRRGGBB.
    virtual std::optional<plat::draw::Surface> grab(WindowId window) = 0;
    // The program handed the display a buffer of the window's size and committed it, as its
    // protocol log shows; asked where grab() cannot read pixels.
    virtual bool presented(WindowId) { return false; }
    // The calculator's fee label as a screen reader reads it through the program's own
    // accessibility bridge; nothing where the lane runs no accessibility bus.
    virtual std::optional<std::string> fee_text() { return std::nullopt; }
    // The window as the program's protocol log records it, where the lane reads that log (GNOME,
    // KDE); nothing elsewhere.
    virtual std::optional<LoggedWindow> logged(WindowId) { return std::nullopt; }
    // The popup (an xdg_popup: a menu) that the program shows now, as its protocol log records
    // it; nothing where the lane reads no log or the program shows none.
    virtual std::optional<LoggedWindow> logged_popup() { return std::nullopt; }
    // The fractional scale that the desktop's outputs have (KWin's 1.5); 0 where every output's
    // scale is whole.
    virtual double fractional_scale() const { return 0.0; }
    // The scale that the desktop's outputs have when the session starts.
    virtual double session_scale() const { return 1.0; }
    // The desktop centres a dialog marked modal to its parent over that parent (mutter does,
    // for dialogs marked through gtk_shell1 or xdg-dialog-v1).
    virtual bool centres_modal_dialogs() const { return false; }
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
    // A click at (x, y) inside the window whose press and release reach the program together, as
    // a touchpad's tap sends them; by default a click.
    virtual bool tap(WindowId window, int x, int y) { return click(window, x, y); }
    // A middle click at (x, y) inside the window, which pastes the primary selection; false when
    // the desktop cannot send one.
    virtual bool middle_click(WindowId, int, int) { return false; }
    // Presses the left button at (x, y) inside the window, moves the pointer by (dx, dy) with the
    // button held, and releases it, as a user drags; false when the desktop cannot.
    virtual bool drag(WindowId, int, int, int, int) { return false; }
    // Moves the pointer by (dx, dy) with no button held; false when the desktop has no pointer.
    virtual bool move_pointer(int, int) { return false; }
    // Moves the window's top-left corner to (x, y) as another program asks the desktop to
    // (`xdotool windowmove`, which a window manager carries out); false when the lane cannot.
    virtual bool move_window(WindowId, int, int) { return false; }
    // The window's name for icons and task bars in UTF-8 (_NET_WM_ICON_NAME on X11), empty when
    // the window has none; nothing where the lane cannot read one.
    virtual std::optional<std::string> icon_name(WindowId) { return std::nullopt; }
    // Holds Alt and drags the window from (x, y) inside it by (dx, dy), which a window manager
    // takes for a move of the window; false where nobody does.
    virtual bool alt_drag(WindowId, int, int, int, int) { return false; }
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
    // Gives output `index` (0 for the first the desktop announces) a scale of its own, as the
    // desktop's display settings do; false when the lane cannot.
    virtual bool set_output_scale(int, double) { return false; }
    // Gives every output `scale` under the running program, whose windows learn it there, as
    // the display settings do; false when the lane cannot.
    virtual bool rescale_outputs(double) { return false; }
    // Moves the window onto output `index`, as a drag of its caption there; false when the lane
    // cannot.
    virtual bool move_to_output(WindowId, int) { return false; }
    // Kills the display server under the program, as a crash of the session does; false when
    // the lane cannot (the X lanes do it in a test of their own, on servers of its own).
    virtual bool end_display() { return false; }
};

// The desktop that this process runs on, from QUORVANE_LANE ("bare", "wm" (openbox), "wm2"
// (xfwm4), "wayland", "gnome" or "kde") and the session's DISPLAY or WAYLAND_DISPLAY; nothing when
// there is none. The GNOME and KDE desktops read the program's protocol log from its standard error
// at `program_stderr`.
std::unique_ptr<Desktop> open_desktop(const std::string& program_stderr = std::string());

// Runs a shell command and gives its standard output; empty when it fails.
std::string capture(const std::string& command);

// A binary PPM (P6, maximum 255) as grim and the lanes' helpers write it; nothing when the file
// is missing, short or of another kind.
std::optional<plat::draw::Surface> read_ppm(const std::string& path);

// Kills the compositor that the session script started (QUORVANE_COMPOSITOR_PID); false when
// there is none.
bool kill_compositor();

// A scratch file's path for a helper to write; the file exists, empty. Empty when none can be
// made.
std::string scratch_file();

}  // namespace quorvane::test
