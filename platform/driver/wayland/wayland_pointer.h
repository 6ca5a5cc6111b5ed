#pragma once

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdint>

#include "platform/driver/driver.h"
#include "platform/driver/wayland/event_sink.h"

namespace plat::driver::wayland {

// The seat's pointer: motion and the left, right and middle buttons as the platform's mouse
// events in the window's pixels, a press on the caption handed to the compositor as a move, and
// the cursor theme's arrow over the program's windows.
class WaylandPointer {
public:
    // `scale` is the program's drawing scale: the cursor is loaded at the size it asks for.
    WaylandPointer(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, double scale,
                   EventSink& sink);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

private:
    void enter(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    void motion(wl_fixed_t x, wl_fixed_t y);
    enum class ButtonAction { Press, Release };
    void button(std::uint32_t serial, std::uint32_t button, ButtonAction action);
    void show_cursor(std::uint32_t serial);

    static const wl_pointer_listener kListener;

    wl_pointer* pointer_;
    wl_seat* seat_;
    EventSink& sink_;
    NativeWindow focus_ = 0;
    int x_ = 0;  // The pointer's place on the focused window, in its pixels.
    int y_ = 0;
    int cursor_scale_;  // The cursor image's scale: the drawing scale rounded up.
    wl_cursor_theme* theme_ = nullptr;
    wl_cursor* cursor_ = nullptr;
    wl_surface* cursor_surface_ = nullptr;
};

}  // namespace plat::driver::wayland
