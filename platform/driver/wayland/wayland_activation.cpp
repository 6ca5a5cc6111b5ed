/*
 * Asks the compositor for an activation token and, when it arrives, activates the target window's
 * surface with it. A request stays in requests_ from activate until done, and the destructor
 * destroys the tokens of those still waiting. The target is kept by name and looked up again in
 * done, because the window may be gone by then.
 */
#include "platform/driver/wayland/wayland_activation.h"

#include <xdg-activation-v1-client-protocol.h>

#include <algorithm>

#include "platform/driver/wayland/wayland_window.h"

namespace plat::driver::wayland {
namespace {

const xdg_activation_token_v1_listener kTokenListener{
    [](void* data, xdg_activation_token_v1*, const char* token) {
        auto* request = static_cast<WaylandActivation::Request*>(data);
        request->owner->done(request, token);
    },
};

}  // namespace

WaylandActivation::WaylandActivation(xdg_activation_v1* activation, wl_seat* seat, EventSink& sink)
    : activation_(activation), seat_(seat), sink_(sink) {}

WaylandActivation::~WaylandActivation() {
    for (const auto& request : requests_) {
        xdg_activation_token_v1_destroy(request->token);
    }
}

void WaylandActivation::activate(NativeWindow window, wl_surface* from, std::uint32_t serial) {
    auto owned = std::make_unique<Request>(
        Request{this, xdg_activation_v1_get_activation_token(activation_), window});
    // The Request stays at this address when its owner moves into requests_; the listener's data
    // and the search in done both rely on that.
    Request* request = owned.get();
    xdg_activation_token_v1_add_listener(request->token, &kTokenListener, request);
    // The serial and the surface are optional, 0 meaning no serial, and must be set before the
    // commit that sends the request off.
    if (serial != 0 && seat_ != nullptr) {
        xdg_activation_token_v1_set_serial(request->token, serial, seat_);
    }
    if (from != nullptr) {
        xdg_activation_token_v1_set_surface(request->token, from);
    }
    xdg_activation_token_v1_commit(request->token);
    requests_.push_back(std::move(owned));
}

void WaylandActivation::done(Request* request, const char* token) {
    if (WaylandWindow* window = sink_.find(request->window);
        window != nullptr && token != nullptr) {
        xdg_activation_v1_activate(activation_, token, window->surface());
    }
    // The erase below frees the request, so its token goes first and nothing may read the request
    // afterwards.
    xdg_activation_token_v1_destroy(request->token);
    std::erase_if(requests_, [request](const auto& r) { return r.get() == request; });
}

}  // namespace plat::driver::wayland
