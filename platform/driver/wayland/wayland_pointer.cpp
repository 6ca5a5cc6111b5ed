#include "platform/driver/wayland/wayland_pointer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/driver/wayland/surface_scale.h"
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

// The integer scale of the cursor image over a window at `scale`: rounded up, in [1, `most`].
int cursor_scale(const SurfaceScale& scale, int most) {
    return std::clamp(static_cast<int>(std::ceil(scale.scale())), 1, most);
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

WaylandPointer::WaylandPointer(wl_seat* seat, wl_compositor* compositor, wl_shm* shm,
                               EventSink& sink)
    : pointer_(wl_seat_get_pointer(seat)),
      seat_(seat),
      shm_(shm),
      sink_(sink),
      cursor_surface_(wl_compositor_create_surface(compositor)),
      size_(cursor_size()),
      theme_(std::getenv("XCURSOR_THEME") != nullptr ? std::getenv("XCURSOR_THEME") : "") {
    wl_pointer_add_listener(pointer_, &kListener, this);
}

WaylandPointer::~WaylandPointer() {
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION) {
        wl_pointer_release(pointer_);
    } else {
        wl_pointer_destroy(pointer_);
    }
    // The surface goes first: it may show a buffer of a theme.
    if (cursor_surface_ != nullptr) {
        wl_surface_destroy(cursor_surface_);
    }
    unload_themes();
}

void WaylandPointer::unload_themes() {
    for (auto& loaded : themes_) {
        if (loaded && loaded->theme != nullptr) {
            wl_cursor_theme_destroy(loaded->theme);
        }
        loaded.reset();
    }
}

void WaylandPointer::set_style(int size, const std::string& theme) {
    if (size == size_ && theme == theme_) {
        return;
    }
    size_ = size;
    theme_ = theme;
    // The surface lets go of the old theme's buffer before the theme goes.
    if (cursor_surface_ != nullptr) {
        wl_surface_attach(cursor_surface_, nullptr, 0, 0);
        wl_surface_commit(cursor_surface_);
    }
    unload_themes();
    if (focus_ != 0) {
        show_cursor();
    }
}

void WaylandPointer::scale_changed(NativeWindow window) {
    if (window != 0 && window == focus_) {
        show_cursor();
    }
}

WaylandPointer::ScaledTheme WaylandPointer::load_theme(int scale) const {
    ScaledTheme loaded;
    loaded.theme =
        wl_cursor_theme_load(theme_.empty() ? nullptr : theme_.c_str(), size_ * scale, shm_);
    if (loaded.theme == nullptr) {
        return loaded;
    }
    loaded.arrow = wl_cursor_theme_get_cursor(loaded.theme, "left_ptr");
    if (loaded.arrow == nullptr) {
        loaded.arrow = wl_cursor_theme_get_cursor(loaded.theme, "default");
    }
    if (loaded.arrow != nullptr && loaded.arrow->image_count == 0) {
        loaded.arrow = nullptr;
    }
    return loaded;
}

wl_cursor_image* WaylandPointer::arrow_image(int scale) {
    if (scale < 1 || scale > kMaxCursorScale) {
        return nullptr;
    }
    // A theme that failed to load is remembered as such too, so that it is not tried again on
    // every enter.
    auto& loaded = themes_[static_cast<std::size_t>(scale - 1)];
    if (!loaded) {
        loaded = load_theme(scale);
    }
    return loaded->arrow != nullptr ? loaded->arrow->images[0] : nullptr;
}

void WaylandPointer::show_cursor() {
    const WaylandWindow* window = sink_.find(focus_);
    if (window == nullptr || cursor_surface_ == nullptr) {
        return;
    }
    // A cursor surface has only an integer buffer scale: the image is taken at the window's scale
    // rounded up, and the compositor scales it down where the window's scale is fractional.
    const int scale = cursor_scale(window->scale(), kMaxCursorScale);
    wl_cursor_image* image = arrow_image(scale);
    wl_buffer* buffer = image != nullptr ? wl_cursor_image_get_buffer(image) : nullptr;
    if (buffer == nullptr) {
        return;
    }
    wl_surface_attach(cursor_surface_, buffer, 0, 0);
    wl_surface_set_buffer_scale(cursor_surface_, scale);
    wl_surface_damage_buffer(cursor_surface_, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(cursor_surface_);
    // The hotspot is in the image's pixels; set_cursor takes it in the surface's logical units,
    // rounded to the nearest so that the arrow's tip stays where it is at every scale.
    const auto logical = [scale](std::uint32_t pixels) {
        return static_cast<std::int32_t>((pixels + static_cast<std::uint32_t>(scale) / 2) /
                                         static_cast<std::uint32_t>(scale));
    };
    wl_pointer_set_cursor(pointer_, enter_serial_, cursor_surface_, logical(image->hotspot_x),
                          logical(image->hotspot_y));
}

void WaylandPointer::enter(std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    const WaylandWindow* window = WaylandWindow::of_surface(surface);
    focus_ = window != nullptr ? window->id() : 0;
    enter_serial_ = serial;
    if (focus_ != 0) {
        show_cursor();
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
