#include "platform/driver/wayland/wayland_pointer.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/driver/wayland/wayland_window.h"

namespace plat::driver::wayland {
namespace {

// The evdev codes of the buttons the platform knows (linux/input-event-codes.h).
constexpr std::array<std::pair<std::uint32_t, MouseButton>, 3> kButtons{{
    {0x110, MouseButton::Left},    // BTN_LEFT
    {0x111, MouseButton::Right},   // BTN_RIGHT
    {0x112, MouseButton::Middle},  // BTN_MIDDLE
}};

// The cursor's size at scale 1, where the environment does not say (as most toolkits choose).
constexpr int kCursorSize = 24;

std::optional<MouseButton> button_of(std::uint32_t code) {
    for (const auto& [evdev, button] : kButtons) {
        if (evdev == code) {
            return button;
        }
    }
    return std::nullopt;
}

int cursor_size() {
    const char* size = std::getenv("XCURSOR_SIZE");
    const int wanted = size != nullptr ? std::atoi(size) : 0;
    return wanted > 0 && wanted <= 256 ? wanted : kCursorSize;
}

}  // namespace

const wl_pointer_listener WaylandPointer::kListener{
    [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
       wl_fixed_t y) { static_cast<WaylandPointer*>(data)->enter(serial, surface, x, y); },
    [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
        static_cast<WaylandPointer*>(data)->focus_ = 0;
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        static_cast<WaylandPointer*>(data)->motion(x, y);
    },
    [](void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
       std::uint32_t state) {
        static_cast<WaylandPointer*>(data)->button(
            serial, button,
            state == WL_POINTER_BUTTON_STATE_PRESSED ? ButtonAction::Press : ButtonAction::Release);
    },
    // The platform has no wheel: axis events, frames and their details are not used.
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

WaylandPointer::WaylandPointer(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, double scale,
                               EventSink& sink)
    : pointer_(wl_seat_get_pointer(seat)),
      seat_(seat),
      sink_(sink),
      cursor_scale_(static_cast<int>(std::ceil(scale))) {
    wl_pointer_add_listener(pointer_, &kListener, this);
    theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), cursor_size() * cursor_scale_, shm);
    if (theme_ != nullptr) {
        cursor_ = wl_cursor_theme_get_cursor(theme_, "left_ptr");
        if (cursor_ == nullptr) {
            cursor_ = wl_cursor_theme_get_cursor(theme_, "default");
        }
    }
    if (cursor_ != nullptr && cursor_->image_count > 0) {
        cursor_surface_ = wl_compositor_create_surface(compositor);
    }
}

WaylandPointer::~WaylandPointer() {
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION) {
        wl_pointer_release(pointer_);
    } else {
        wl_pointer_destroy(pointer_);
    }
    if (cursor_surface_ != nullptr) {
        wl_surface_destroy(cursor_surface_);
    }
    if (theme_ != nullptr) {
        wl_cursor_theme_destroy(theme_);
    }
}

void WaylandPointer::show_cursor(std::uint32_t serial) {
    if (cursor_surface_ == nullptr) {
        return;
    }
    wl_cursor_image* image = cursor_->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (buffer == nullptr) {
        return;
    }
    wl_surface_attach(cursor_surface_, buffer, 0, 0);
    wl_surface_set_buffer_scale(cursor_surface_, cursor_scale_);
    wl_surface_damage_buffer(cursor_surface_, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(cursor_surface_);
    wl_pointer_set_cursor(pointer_, serial, cursor_surface_,
                          static_cast<std::int32_t>(image->hotspot_x) / cursor_scale_,
                          static_cast<std::int32_t>(image->hotspot_y) / cursor_scale_);
}

void WaylandPointer::enter(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    const WaylandWindow* window = WaylandWindow::of_surface(surface);
    focus_ = window != nullptr ? window->id() : 0;
    if (focus_ != 0) {
        show_cursor(serial);
        motion(x, y);
    }
}

void WaylandPointer::motion(wl_fixed_t x, wl_fixed_t y) {
    const WaylandWindow* window = sink_.find(focus_);
    if (window == nullptr) {
        return;
    }
    x_ = window->scale().to_pixels(wl_fixed_to_double(x));
    y_ = window->scale().to_pixels(wl_fixed_to_double(y));
    Event event;
    event.kind = EventKind::MouseMove;
    event.window = focus_;
    event.x = x_;
    event.y = y_;
    sink_.push(event);
}

void WaylandPointer::button(std::uint32_t serial, std::uint32_t code, ButtonAction action) {
    const bool down = action == ButtonAction::Press;
    sink_.input_serial(serial);
    WaylandWindow* window = sink_.find(focus_);
    const auto button = button_of(code);
    if (window == nullptr || !button) {
        return;
    }
    if (down && *button == MouseButton::Left && window->in_drag_area(x_, y_)) {
        // The compositor moves the window and holds the pointer until the button comes up.
        window->begin_move(seat_, serial);
        return;
    }
    Event event;
    event.kind = down ? EventKind::MouseDown : EventKind::MouseUp;
    event.window = focus_;
    event.x = x_;
    event.y = y_;
    event.button = *button;
    sink_.push(event);
}

}  // namespace plat::driver::wayland
