#include "platform/driver/wayland/wayland_text_input.h"

#include <text-input-unstable-v3-client-protocol.h>

#include "platform/driver/wayland/text_input_batch.h"
#include "platform/driver/wayland/wayland_window.h"

namespace plat::driver::wayland {
namespace {

// The input method's text is a few words; anything longer is cut at a character's start.
constexpr std::size_t kGreatestText = 4096;

std::string bounded(const char* text) {
    std::string value = text != nullptr ? text : "";
    if (value.size() > kGreatestText) {
        std::size_t end = kGreatestText;
        while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0u) == 0x80u) {
            --end;  // Not inside a UTF-8 sequence.
        }
        value.resize(end);
    }
    return value;
}

}  // namespace

struct TextInputListeners {
    static void enter(void* data, zwp_text_input_v3*, wl_surface* surface) {
        static_cast<WaylandTextInput*>(data)->entered(surface);
    }
    static void leave(void* data, zwp_text_input_v3*, wl_surface*) {
        static_cast<WaylandTextInput*>(data)->left();
    }
    static void preedit(void* data, zwp_text_input_v3*, const char* text, std::int32_t,
                        std::int32_t) {
        static_cast<WaylandTextInput*>(data)->preedit_ = bounded(text);
    }
    static void commit(void* data, zwp_text_input_v3*, const char* text) {
        static_cast<WaylandTextInput*>(data)->commit_ = bounded(text);
    }
    // The fields keep no surrounding text for the input method: nothing to delete.
    static void delete_surrounding(void*, zwp_text_input_v3*, std::uint32_t, std::uint32_t) {}
    static void done(void* data, zwp_text_input_v3*, std::uint32_t) {
        static_cast<WaylandTextInput*>(data)->apply();
    }
};

const zwp_text_input_v3_listener WaylandTextInput::kListener{
    &TextInputListeners::enter,
    &TextInputListeners::leave,
    &TextInputListeners::preedit,
    &TextInputListeners::commit,
    &TextInputListeners::delete_surrounding,
    &TextInputListeners::done,
};

WaylandTextInput::WaylandTextInput(zwp_text_input_manager_v3* manager, wl_seat* seat,
                                   EventSink& sink)
    : text_input_(zwp_text_input_manager_v3_get_text_input(manager, seat)), sink_(sink) {
    zwp_text_input_v3_add_listener(text_input_, &kListener, this);
}

WaylandTextInput::~WaylandTextInput() {
    zwp_text_input_v3_destroy(text_input_);
}

void WaylandTextInput::entered(wl_surface* surface) {
    const WaylandWindow* window = WaylandWindow::of_surface(surface);
    entered_ = window != nullptr ? window->id() : 0;
    enabled_ = false;
    if (enabled_before_leave_) {
        // The protocol leaves open whether a leave disables the text input: wlroots keeps it
        // enabled, then takes the next enable for no change and so never activates an input
        // method that came (back) while the focus was away. A disable committed first makes the
        // text input's state the same on every compositor.
        enabled_before_leave_ = false;
        zwp_text_input_v3_disable(text_input_);
        zwp_text_input_v3_commit(text_input_);
    }
    send_state();
}

void WaylandTextInput::left() {
    // The focus goes, and with it the text input's requests until the next enter; a composition
    // shown ends.
    entered_ = 0;
    enabled_before_leave_ = enabled_;
    enabled_ = false;
    preedit_.reset();
    commit_.reset();
    if (composing_) {
        composing_ = false;
        Event event;
        event.kind = EventKind::Composition;
        event.window = wanted_;
        sink_.push(event);
    }
}

void WaylandTextInput::start(NativeWindow window, PixelRect caret) {
    wanted_ = window;
    caret_ = caret;
    send_state();
}

void WaylandTextInput::stop() {
    wanted_ = 0;
    send_state();
}

void WaylandTextInput::send_state() {
    const bool enable = wanted_ != 0 && wanted_ == entered_;
    if (!enable && !enabled_) {
        return;
    }
    if (enable) {
        const WaylandWindow* window = sink_.find(wanted_);
        if (window == nullptr) {
            return;
        }
        if (!enabled_) {
            zwp_text_input_v3_enable(text_input_);
            zwp_text_input_v3_set_content_type(text_input_, ZWP_TEXT_INPUT_V3_CONTENT_HINT_NONE,
                                               ZWP_TEXT_INPUT_V3_CONTENT_PURPOSE_NORMAL);
        }
        const SurfaceScale& scale = window->scale();
        zwp_text_input_v3_set_cursor_rectangle(text_input_, scale.to_logical(caret_.x),
                                               scale.to_logical(caret_.y),
                                               std::max(1, scale.to_logical(caret_.width)),
                                               std::max(1, scale.to_logical(caret_.height)));
    } else {
        zwp_text_input_v3_disable(text_input_);
    }
    enabled_ = enable;
    zwp_text_input_v3_commit(text_input_);
}

void WaylandTextInput::apply() {
    const std::string preedit = preedit_.value_or("");
    const std::string commit = commit_.value_or("");
    preedit_.reset();
    commit_.reset();
    for (Event& event : text_input_events(composing_, preedit, commit, entered_)) {
        sink_.push(std::move(event));
    }
}

}  // namespace plat::driver::wayland
