#pragma once

// The program's Wayland protocol log (libwayland's WAYLAND_DEBUG=client lines on its standard
// error) read back into the windows that the program showed the compositor: what a compositor
// without an interface to list windows (mutter without its shell) knows of them, and what
// every compositor was handed (buffer sizes, viewports, scales) whatever it shows of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::test {

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// One xdg_toplevel or xdg_popup as the program made it. Protocol object ids are reused after
// an object is destroyed; `serial` is not: the windows of one log are numbered 1, 2, ... in the
// order they were made.
struct LoggedWindow {
    std::uint64_t serial = 0;
    bool popup = false;
    bool destroyed = false;
    std::string title;
    std::string app_id;
    std::uint64_t parent = 0;  // The owner's serial (a popup's parent surface's window); 0: none.
    // The last committed buffer's size in pixels; nothing before the first, or once it is
    // detached.
    std::optional<Size> buffer;
    int buffer_scale = 1;
    std::optional<Size> viewport;  // The viewport's destination: the size in logical pixels.
    std::optional<Size> geometry;  // xdg_surface.set_window_geometry's size.
    // Buffers committed so far, and the preferred fractional scale (in 120ths) last announced.
    int commits = 0;
    int preferred_scale_120 = 0;
    bool has_keyboard = false;     // wl_keyboard.enter without a leave since.
    bool close_requested = false;  // The compositor sent xdg_toplevel.close.
    // Marked modal to its parent: xdg_dialog_v1.set_modal or gtk_surface1.set_modal.
    bool modal = false;
    // A popup's place relative to its parent's window geometry, in logical pixels: its
    // positioner's anchor rectangle's corner moved by its offset.
    std::optional<std::pair<int, int>> placement;
    // Where the pointer is on the window, in logical pixels, while it is on it.
    std::optional<std::pair<double, double>> pointer;

    // Shown: not destroyed and a buffer is on the surface.
    bool shown() const { return !destroyed && buffer.has_value(); }
    // The size in logical pixels: the viewport's destination, else the window geometry, else
    // the buffer's size over its scale.
    std::optional<Size> logical_size() const;
    // Shown with a buffer that fills the window: a scaled buffer (buffer scale, or a viewport
    // for a fractional scale) or one of the window geometry's size.
    bool presented() const;
};

// An output's place in the compositor's logical space, as xdg-output tells it.
struct LoggedOutput {
    int x = 0;
    int y = 0;
    Size size;
};

struct ProtocolState {
    std::vector<LoggedWindow> windows;
    std::vector<LoggedOutput> outputs;  // In the order the compositor announced them.
    bool fractional_scale = false;      // The program bound wp_fractional_scale_manager_v1.

    const LoggedWindow* find(std::uint64_t serial) const;
    // A popup (an xdg_popup, a menu) is shown.
    bool shows_popup() const;
};

class ProtocolLog {
public:
    // Reads the log at `path`; an unreadable or partly written file reads as far as it goes.
    static ProtocolState read(const std::string& path);
    // The same from text; a last line without its newline is still being written and skipped.
    static ProtocolState parse(std::string_view text);
};

}  // namespace quorvane::test
