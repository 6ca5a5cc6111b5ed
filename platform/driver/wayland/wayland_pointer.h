#pragma once

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/driver/driver.h"
#include "platform/driver/wayland/event_sink.h"

namespace plat::driver::wayland {

// The seat's pointer: motion and the left, right and middle buttons as the platform's mouse
// events in the window's pixels, a press on the caption handed to the compositor as a move, and
// the cursor theme's arrow over the program's windows, drawn at the scale of the window under
// the pointer.
class WaylandPointer {
public:
    WaylandPointer(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, EventSink& sink);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

    // The driver calls this once `window` draws at a new scale: when the pointer is over it, the
    // arrow is set again at that scale, since no new enter event comes to ask for it.
    void scale_changed(NativeWindow window);
    // The desktop's pointer: `size` logical pixels at scale 1 from `theme` (empty: the default
    // theme). The themes are loaded anew at it, and the arrow over a window is set again.
    void set_style(int size, const std::string& theme);

private:
    // The greatest integer scale of a cursor image: a window's scale is at most 4.
    static constexpr int kMaxCursorScale = 4;

    // One cursor theme loaded at one integer scale, and its arrow (null where it has none).
    struct ScaledTheme {
        wl_cursor_theme* theme = nullptr;
        wl_cursor* arrow = nullptr;
    };

    void enter(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    void motion(wl_fixed_t x, wl_fixed_t y);
    enum class ButtonAction { Press, Release };
    void button(std::uint32_t serial, std::uint32_t button, ButtonAction action);
    // Sets the arrow at the focused window's scale, with the serial of the last enter.
    void show_cursor();
    // The arrow's first image at `scale` (1 to kMaxCursorScale), its theme loaded on first use;
    // null when the theme or its arrow is missing.
    wl_cursor_image* arrow_image(int scale);
    ScaledTheme load_theme(int scale) const;
    void unload_themes();

    static const wl_pointer_listener kListener;

    wl_pointer* pointer_;
    wl_seat* seat_;
    wl_shm* shm_;
    EventSink& sink_;
    NativeWindow focus_ = 0;
    std::uint32_t enter_serial_ = 0;  // set_cursor must name the enter event that it answers.
    int x_ = 0;                       // The pointer's place on the focused window, in its pixels.
    int y_ = 0;
    // The themes by integer scale less 1, each loaded the first time a window of that scale has
    // the pointer, and kept: the pointer goes back and forth between few scales.
    std::array<std::optional<ScaledTheme>, kMaxCursorScale> themes_;
    wl_surface* cursor_surface_;
    // The pointer's size at scale 1 and its theme (empty: the default one); from XCURSOR_SIZE and
    // XCURSOR_THEME until the desktop's settings say otherwise.
    int size_;
    std::string theme_;
};

}  // namespace plat::driver::wayland
