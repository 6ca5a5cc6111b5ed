#include "platform/driver/wayland/wayland_clipboard.h"

#include <algorithm>

#include "platform/driver/wayland/text_transfer.h"

namespace plat::driver::wayland {

const wl_data_offer_listener WaylandClipboard::kOfferListener{
    [](void* data, wl_data_offer* offer, const char* mime) {
        auto* self = static_cast<WaylandClipboard*>(data);
        for (Offer& known : self->offers_) {
            if (known.offer == offer && TextTransfer::rank(mime) < TextTransfer::rank(known.mime)) {
                known.mime = mime;
            }
        }
    },
    [](void*, wl_data_offer*, std::uint32_t) {},
    [](void*, wl_data_offer*, std::uint32_t) {},
};

const wl_data_device_listener WaylandClipboard::kDeviceListener{
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        static_cast<WaylandClipboard*>(data)->offered(offer);
    },
    // Drag and drop is not the platform's: its offers are dropped with the next selection.
    [](void*, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer*) {
    },
    [](void*, wl_data_device*) {},
    [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
    [](void*, wl_data_device*) {},
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        static_cast<WaylandClipboard*>(data)->selected(offer);
    },
};

const wl_data_source_listener WaylandClipboard::kSourceListener{
    [](void*, wl_data_source*, const char*) {},
    [](void* data, wl_data_source*, const char* mime, std::int32_t fd) {
        static_cast<WaylandClipboard*>(data)->send(mime, fd);
    },
    [](void* data, wl_data_source*) { static_cast<WaylandClipboard*>(data)->drop_source(); },
    [](void*, wl_data_source*) {},
    [](void*, wl_data_source*) {},
    [](void*, wl_data_source*, std::uint32_t) {},
};

WaylandClipboard::WaylandClipboard(wl_display* display, wl_data_device_manager* manager,
                                   wl_seat* seat)
    : display_(display),
      manager_(manager),
      device_(wl_data_device_manager_get_data_device(manager, seat)) {
    wl_data_device_add_listener(device_, &kDeviceListener, this);
}

WaylandClipboard::~WaylandClipboard() {
    drop_source();
    for (const Offer& offer : offers_) {
        wl_data_offer_destroy(offer.offer);
    }
    if (wl_data_device_get_version(device_) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION) {
        wl_data_device_release(device_);
    } else {
        wl_data_device_destroy(device_);
    }
}

void WaylandClipboard::offered(wl_data_offer* offer) {
    offers_.push_back(Offer{offer, {}});
    wl_data_offer_add_listener(offer, &kOfferListener, this);
}

void WaylandClipboard::selected(wl_data_offer* offer) {
    // A new selection replaces every offer announced before it.
    for (const Offer& known : offers_) {
        if (known.offer != offer) {
            wl_data_offer_destroy(known.offer);
        }
    }
    std::erase_if(offers_, [offer](const Offer& known) { return known.offer != offer; });
    selection_ = offer;
}

std::string WaylandClipboard::text() const {
    if (source_ != nullptr) {
        return own_text_;
    }
    const auto offer = std::find_if(offers_.begin(), offers_.end(),
                                    [this](const Offer& o) { return o.offer == selection_; });
    if (offer == offers_.end() || offer->mime.empty()) {
        return {};
    }
    return TextTransfer::receive(display_, [&offer](int fd) {
        wl_data_offer_receive(offer->offer, offer->mime.c_str(), fd);
    });
}

void WaylandClipboard::set_text(const std::string& utf8, std::uint32_t serial) {
    drop_source();
    own_text_ = utf8;
    source_ = wl_data_device_manager_create_data_source(manager_);
    wl_data_source_add_listener(source_, &kSourceListener, this);
    for (const char* mime : TextTransfer::kTextTypes) {
        wl_data_source_offer(source_, mime);
    }
    wl_data_device_set_selection(device_, source_, serial);
}

void WaylandClipboard::send(const char*, int fd) const {
    TextTransfer::send(fd, own_text_);
}

void WaylandClipboard::drop_source() {
    if (source_ != nullptr) {
        wl_data_source_destroy(source_);
        source_ = nullptr;
    }
}

}  // namespace plat::driver::wayland
