#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/pixel_rect.h"
#include "platform/driver/driver.h"
#include "platform/driver/wayland/event_sink.h"

struct zwp_text_input_manager_v3;
struct zwp_text_input_v3;
struct zwp_text_input_v3_listener;

namespace plat::driver::wayland {

// The input method through text-input v3: while a field has the focus the seat's text input is
// enabled on its window with the caret's rectangle; the input method's committed text arrives as
// Text, its uncommitted text as Composition ("" when it ends). Each batch of the input method's
// events takes effect at its done event, in the order the protocol gives.
class WaylandTextInput {
public:
    WaylandTextInput(zwp_text_input_manager_v3* manager, wl_seat* seat, EventSink& sink);
    ~WaylandTextInput();
    WaylandTextInput(const WaylandTextInput&) = delete;
    WaylandTextInput& operator=(const WaylandTextInput&) = delete;

    // `caret` in the window's pixels.
    void start(NativeWindow window, PixelRect caret);
    void stop();

private:
    void entered(wl_surface* surface);
    void left();
    void apply();
    void send_state();

    static const ::zwp_text_input_v3_listener kListener;

    zwp_text_input_v3* text_input_;
    EventSink& sink_;
    NativeWindow entered_ = 0;  // The window the text input is on, or 0.
    NativeWindow wanted_ = 0;   // The window with a field taking text, or 0.
    PixelRect caret_{};
    bool enabled_ = false;
    // The text input was enabled when the focus left; the compositor may count it enabled still.
    bool enabled_before_leave_ = false;
    bool composing_ = false;  // An uncommitted text is shown.
    // What the current batch says, until its done event.
    std::optional<std::string> preedit_;
    std::optional<std::string> commit_;

    friend struct TextInputListeners;
};

}  // namespace plat::driver::wayland
