#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/result.h"
#include "platform/driver/driver.h"
#include "platform/driver/wayland/event_sink.h"
#include "platform/driver/wayland/surface_scale.h"
#include "platform/driver/wayland/wayland_activation.h"
#include "platform/driver/wayland/wayland_clipboard.h"
#include "platform/driver/wayland/wayland_display.h"
#include "platform/driver/wayland/wayland_keyboard.h"
#include "platform/driver/wayland/wayland_pointer.h"
#include "platform/driver/wayland/wayland_primary_selection.h"
#include "platform/driver/wayland/wayland_text_input.h"
#include "platform/driver/wayland/wayland_window.h"

namespace plat::driver::wayland {

// Real windows on a Wayland compositor, natively. The compositor places top-level windows; popup
// menus are xdg_popups of their owner; owned windows are children of their owner's toplevel.
// A window opens at the scale the platform lays it out at (the desktop's, learnt from the outputs
// at start-up, or its owner's) and is shown at its logical size; when the compositor wants it at
// another scale (its preferred fractional scale, or the integer scale of the outputs it is on),
// the driver says so with EventKind::ScaleChanged and draws the window's next image at that scale.
// Waiting sleeps in poll() on the connection, a wake-up descriptor and the key repeat's next time,
// so an idle program uses no processor time. When the compositor goes away the process ends with
// one line and status 1.
class WaylandDriver final : public Driver, private EventSink {
public:
    // Connects to the compositor WAYLAND_DISPLAY names and tells the window core the desktop's
    // scale. Fails with a one-line reason when there is none.
    static Result<std::unique_ptr<WaylandDriver>> create();
    ~WaylandDriver() override;
    WaylandDriver(const WaylandDriver&) = delete;
    WaylandDriver& operator=(const WaylandDriver&) = delete;

    PixelRect screen_bounds() const override;

    Result<NativeWindow> create_window(const WindowSpec& wanted) override;
    void destroy_window(NativeWindow window) override;
    void set_bounds(NativeWindow window, PixelRect bounds) override;
    void show(NativeWindow window, Visibility visibility) override;
    void minimize(NativeWindow window) override;
    // Where the compositor offers xdg-activation, asks it to activate the window; it decides.
    void raise_and_focus(NativeWindow window) override;
    void restore(NativeWindow window) override;
    void set_title(NativeWindow window, const std::string& utf8) override;
    void set_drag_area(NativeWindow window, PixelRect caption) override;
    void present(NativeWindow window, const draw::Surface& image) override;

    std::optional<Event> wait_event(std::optional<std::chrono::milliseconds> timeout) override;
    std::optional<Event> poll_event() override;
    void wake() override;

    std::string clipboard_text() const override;
    void set_clipboard_text(const std::string& utf8) override;
    std::string primary_selection_text() const override;
    void set_primary_selection_text(const std::string& utf8) override;

    void start_text_input(NativeWindow window, PixelRect caret) override;
    void stop_text_input() override;

    bool places_windows() const override { return false; }
    bool has_popup_windows() const override { return true; }
    bool relates_owners() const override { return true; }
    int size_step(double scale) const override;
    void set_pointer_style(int size, const std::string& theme) override;

private:
    WaylandDriver(std::unique_ptr<WaylandDisplay> display, int wake_fd);
    void push(Event event) override;
    void input_serial(std::uint32_t serial) override { arrived_serial_ = serial; }
    WaylandWindow* find(NativeWindow window) const override;
    EventSink& sink() { return *this; }
    // Hides the popups over `owner`, deepest first: xdg-shell ends a popup before its parent.
    void hide_popups_of(const WaylandWindow& owner);
    void seat_capabilities(std::uint32_t capabilities);
    // Reads and handles what the compositor sent, waiting up to `timeout` (nothing: no limit)
    // for it. False when the wait ended with nothing read: the time passed or wake() was called.
    bool dispatch(std::optional<std::chrono::milliseconds> timeout);
    std::optional<Event> take_event();

    std::unique_ptr<WaylandDisplay> display_;
    int wake_fd_;         // An eventfd: wake() writes it, the wait reads it.
    SurfaceScale scale_;  // The desktop's: the screen's size in pixels.
    std::unique_ptr<WaylandKeyboard> keyboard_;
    std::unique_ptr<WaylandPointer> pointer_;
    std::optional<std::pair<int, std::string>> pointer_style_;  // Handed to every new pointer.
    std::unique_ptr<WaylandClipboard> clipboard_;
    // Where the compositor offers primary-selection-unstable-v1; else there is none.
    std::unique_ptr<WaylandPrimarySelection> primary_selection_;
    std::unique_ptr<WaylandActivation> activation_;
    std::unique_ptr<WaylandTextInput> text_input_;
    std::map<NativeWindow, std::unique_ptr<WaylandWindow>> windows_;
    NativeWindow next_id_ = 1;
    // The serial of the latest input event read from the compositor, and of the latest that
    // arrived before the event the platform took last (what the platform does now answers that
    // one: a popup's grab, a move, a selection name it); 0 before any.
    std::uint32_t arrived_serial_ = 0;
    std::uint32_t serial_ = 0;
    NativeWindow input_window_ = 0;  // The window of the latest key or mouse event, or 0.
    // An event and the serial of the latest input event that had arrived when it was queued.
    struct Queued {
        Event event;
        std::uint32_t serial;
    };
    std::deque<Queued> events_;
};

// The Wayland driver behind the platform's driver interface, for the program's entry point.
Result<std::unique_ptr<Driver>> create_wayland_driver();

}  // namespace plat::driver::wayland
