#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>

#include "platform/driver/wayland/selection_offers.h"

namespace plat::driver::wayland {

// The desktop's clipboard as UTF-8 text, through the seat's data device. Setting it offers the
// text to other programs, which read it through a pipe; reading it takes the current selection's
// text from its owner, waiting a bounded time for at most a bounded size.
class WaylandClipboard {
public:
    WaylandClipboard(wl_display* display, wl_data_device_manager* manager, wl_seat* seat);
    ~WaylandClipboard();
    WaylandClipboard(const WaylandClipboard&) = delete;
    WaylandClipboard& operator=(const WaylandClipboard&) = delete;

    std::string text() const;
    // Takes the selection with the serial of the input event that asked for it.
    void set_text(const std::string& utf8, std::uint32_t serial);

private:
    void send(const char* mime, int fd) const;
    void drop_source();

    static const wl_data_device_listener kDeviceListener;
    static const wl_data_offer_listener kOfferListener;
    static const wl_data_source_listener kSourceListener;

    wl_display* display_;
    wl_data_device_manager* manager_;
    wl_data_device* device_;
    SelectionOffers<wl_data_offer> offers_{&wl_data_offer_destroy};
    wl_data_source* source_ = nullptr;  // Ours while we own the selection.
    std::string own_text_;
};

}  // namespace plat::driver::wayland
