#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/driver/driver.h"
#include "platform/driver/wayland/event_sink.h"

struct xdg_activation_v1;
struct xdg_activation_token_v1;

namespace plat::driver::wayland {

// Asks the compositor to activate a window (xdg-activation): a client cannot take the focus
// itself, but a request backed by the serial of the user's latest input, from the window that
// had it, is one that compositors grant. The compositor answers with a token, which then names
// the window to activate; a window gone by then is left alone.
class WaylandActivation {
public:
    WaylandActivation(xdg_activation_v1* activation, wl_seat* seat, EventSink& sink);
    ~WaylandActivation();
    WaylandActivation(const WaylandActivation&) = delete;
    WaylandActivation& operator=(const WaylandActivation&) = delete;

    // `from` is the window that had the latest input (may be null), `serial` that input's (0:
    // none).
    void activate(NativeWindow window, wl_surface* from, std::uint32_t serial);

    // One request waiting for its token.
    struct Request {
        WaylandActivation* owner;
        xdg_activation_token_v1* token;
        NativeWindow window;
    };
    // The compositor's token for `request`, which ends it.
    void done(Request* request, const char* token);

private:
    xdg_activation_v1* activation_;
    wl_seat* seat_;
    EventSink& sink_;
    std::vector<std::unique_ptr<Request>> requests_;  // Those waiting for their token.
};

}  // namespace plat::driver::wayland
