#include "platform/driver/wayland/wayland_primary_selection.h"

#include <primary-selection-unstable-v1-client-protocol.h>

#include <algorithm>

#include "platform/driver/wayland/text_transfer.h"

namespace plat::driver::wayland {

const zwp_primary_selection_offer_v1_listener WaylandPrimarySelection::kOfferListener{
    [](void* data, zwp_primary_selection_offer_v1* offer, const char* mime) {
        auto* self = static_cast<WaylandPrimarySelection*>(data);
        for (Offer& known : self->offers_) {
            if (known.offer == offer && TextTransfer::rank(mime) < TextTransfer::rank(known.mime)) {
                known.mime = mime;
            }
        }
    },
};

const zwp_primary_selection_device_v1_listener WaylandPrimarySelection::kDeviceListener{
    [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
        static_cast<WaylandPrimarySelection*>(data)->offered(offer);
    },
    [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
        static_cast<WaylandPrimarySelection*>(data)->selected(offer);
    },
};

const zwp_primary_selection_source_v1_listener WaylandPrimarySelection::kSourceListener{
    [](void* data, zwp_primary_selection_source_v1*, const char*, std::int32_t fd) {
        TextTransfer::send(fd, static_cast<WaylandPrimarySelection*>(data)->own_text_);
    },
    [](void* data, zwp_primary_selection_source_v1*) {
        static_cast<WaylandPrimarySelection*>(data)->drop_source();
    },
};

WaylandPrimarySelection::WaylandPrimarySelection(wl_display* display,
                                                 zwp_primary_selection_device_manager_v1* manager,
                                                 wl_seat* seat)
    : display_(display),
      manager_(manager),
      device_(zwp_primary_selection_device_manager_v1_get_device(manager, seat)) {
    zwp_primary_selection_device_v1_add_listener(device_, &kDeviceListener, this);
}

WaylandPrimarySelection::~WaylandPrimarySelection() {
    drop_source();
    for (const Offer& offer : offers_) {
        zwp_primary_selection_offer_v1_destroy(offer.offer);
    }
    zwp_primary_selection_device_v1_destroy(device_);
}

void WaylandPrimarySelection::offered(zwp_primary_selection_offer_v1* offer) {
    offers_.push_back(Offer{offer, {}});
    zwp_primary_selection_offer_v1_add_listener(offer, &kOfferListener, this);
}

void WaylandPrimarySelection::selected(zwp_primary_selection_offer_v1* offer) {
    // A new selection (or none: a null offer) replaces every offer announced before it.
    for (const Offer& known : offers_) {
        if (known.offer != offer) {
            zwp_primary_selection_offer_v1_destroy(known.offer);
        }
    }
    std::erase_if(offers_, [offer](const Offer& known) { return known.offer != offer; });
    selection_ = offer;
}

std::string WaylandPrimarySelection::text() const {
    if (source_ != nullptr) {
        return own_text_;
    }
    const auto offer = std::find_if(offers_.begin(), offers_.end(),
                                    [this](const Offer& o) { return o.offer == selection_; });
    if (offer == offers_.end() || offer->mime.empty()) {
        return {};
    }
    return TextTransfer::receive(display_, [&offer](int fd) {
        zwp_primary_selection_offer_v1_receive(offer->offer, offer->mime.c_str(), fd);
    });
}

void WaylandPrimarySelection::set_text(const std::string& utf8, std::uint32_t serial) {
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
    if (source_ != nullptr) {
        zwp_primary_selection_source_v1_destroy(source_);
        source_ = nullptr;
    }
}

}  // namespace plat::driver::wayland
