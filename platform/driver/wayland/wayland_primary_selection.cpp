/*
 * Bridges the primary selection between this program and other clients, in both directions.
 * Incoming offers pass from the device and offer listeners into offers_, which text() asks for the
 * offer and type to read. Outgoing text stays in own_text_ and is written out at each send
 * request. A non-null source_ marks the selection as ours and decides which of the two text()
 * uses.
 */
#include "platform/driver/wayland/wayland_primary_selection.h"

#include <primary-selection-unstable-v1-client-protocol.h>

#include "platform/driver/wayland/text_transfer.h"

namespace plat::driver::wayland {

const zwp_primary_selection_offer_v1_listener WaylandPrimarySelection::kOfferListener{
    [](void* data, zwp_primary_selection_offer_v1* offer, const char* mime) {
        static_cast<WaylandPrimarySelection*>(data)->offers_.offers_type(offer, mime);
    },
};

const zwp_primary_selection_device_v1_listener WaylandPrimarySelection::kDeviceListener{
    [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
        auto* self = static_cast<WaylandPrimarySelection*>(data);
        self->offers_.announced(offer);
        // The listener must be on before this handler returns: the offer's types arrive as its
        // next events, and libwayland drops events of an object without a listener.
        zwp_primary_selection_offer_v1_add_listener(offer, &kOfferListener, self);
    },
    [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
        static_cast<WaylandPrimarySelection*>(data)->offers_.selected(offer);
    },
};

const zwp_primary_selection_source_v1_listener WaylandPrimarySelection::kSourceListener{
    [](void* data, zwp_primary_selection_source_v1*, const char*, std::int32_t fd) {
        TextTransfer::send(fd, static_cast<WaylandPrimarySelection*>(data)->own_text_);
    },
    [](void* data, zwp_primary_selection_source_v1*) {
        // Cancelled means the selection was replaced; with source_ null, text() reads from offers_
        // again.
        static_cast<WaylandPrimarySelection*>(data)->drop_source();
    },
};

WaylandPrimarySelection::WaylandPrimarySelection(wl_display* display,
                                                 zwp_primary_selection_device_manager_v1* manager,
                                                 wl_seat* seat)
    : display_(display),
      manager_(manager),
      device_(zwp_primary_selection_device_manager_v1_get_device(manager, seat)),
      offers_(&zwp_primary_selection_offer_v1_destroy) {
    zwp_primary_selection_device_v1_add_listener(device_, &kDeviceListener, this);
}

WaylandPrimarySelection::~WaylandPrimarySelection() {
    drop_source();
    zwp_primary_selection_device_v1_destroy(device_);
}

std::string WaylandPrimarySelection::text() const {
    // Our own text skips the pipe, whose send request would come back to this same client to be
    // answered.
    if (source_ != nullptr) {
        return own_text_;
    }
    const auto [offer, mime] = offers_.selection_text();
    if (offer == nullptr) {
        return {};
    }
    return TextTransfer::receive(display_, [offer = offer, &mime = mime](int fd) {
        zwp_primary_selection_offer_v1_receive(offer, mime.c_str(), fd);
    });
}

void WaylandPrimarySelection::set_text(const std::string& utf8, std::uint32_t serial) {
    // The old source goes first: the cancelled handler drops whatever source_ holds, so a late
    // event for the old one would otherwise end the new selection.
    drop_source();
    own_text_ = utf8;
    source_ = zwp_primary_selection_device_manager_v1_create_source(manager_);
    zwp_primary_selection_source_v1_add_listener(source_, &kSourceListener, this);
    for (const char* mime : TextTransfer::kTextTypes) {
        zwp_primary_selection_source_v1_offer(source_, mime);
    }
    zwp_primary_selection_device_v1_set_selection(device_, source_, serial);
}

void WaylandPrimarySelection::drop_source() {
    // Clearing the pointer lets set_text, the cancelled event and the destructor call this in any
    // order.
    if (source_ != nullptr) {
        zwp_primary_selection_source_v1_destroy(source_);
        source_ = nullptr;
    }
}

}  // namespace plat::driver::wayland
