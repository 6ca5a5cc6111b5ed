/*
 * Moves UTF-8 text between a string and the seat's Wayland selection. Copying creates a data
 * source that advertises the text types and claims the selection, and the compositor's later send
 * events are answered from own_text_. Offers from the compositor go through the listeners into
 * offers_, where text() looks up the current one. A non-null source_ means the selection is ours,
 * and drop_source() is the one place that ends that state.
 */
#include "platform/driver/wayland/wayland_clipboard.h"

#include "platform/driver/wayland/text_transfer.h"

namespace plat::driver::wayland {

const wl_data_offer_listener WaylandClipboard::kOfferListener{
    [](void* data, wl_data_offer* offer, const char* mime) {
        static_cast<WaylandClipboard*>(data)->offers_.offers_type(offer, mime);
    },
    [](void*, wl_data_offer*, std::uint32_t) {},
    [](void*, wl_data_offer*, std::uint32_t) {},
};

// The compositor introduces an offer, lists its MIME types, and then names it as the selection.
// The offer's listener is attached inside the first event, because the type events follow at once
// and would otherwise be lost.
const wl_data_device_listener WaylandClipboard::kDeviceListener{
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        auto* self = static_cast<WaylandClipboard*>(data);
        self->offers_.announced(offer);
        wl_data_offer_add_listener(offer, &kOfferListener, self);
    },
    // Drag and drop is not the platform's: its offers are dropped with the next selection.
    [](void*, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer*) {
    },
    [](void*, wl_data_device*) {},
    [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
    [](void*, wl_data_device*) {},
    [](void* data, wl_data_device*, wl_data_offer* offer) {
        static_cast<WaylandClipboard*>(data)->offers_.selected(offer);
    },
};

// The third handler is cancelled: another client has taken the selection, so dropping the source
// makes text() read from offers_ again.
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
    // The release request exists from version 2 of the interface; on an older device only the
    // local proxy can be freed.
    if (wl_data_device_get_version(device_) >= WL_DATA_DEVICE_RELEASE_SINCE_VERSION) {
        wl_data_device_release(device_);
    } else {
        wl_data_device_destroy(device_);
    }
}

std::string WaylandClipboard::text() const {
    // Our own text is returned directly, since reading it through a pipe would need send() to run
    // while this call waits.
    if (source_ != nullptr) {
        return own_text_;
    }
    const auto [offer, mime] = offers_.selection_text();
    if (offer == nullptr) {
        return {};
    }
    return TextTransfer::receive(display_, [offer = offer, &mime = mime](int fd) {
        wl_data_offer_receive(offer, mime.c_str(), fd);
    });
}

void WaylandClipboard::set_text(const std::string& utf8, std::uint32_t serial) {
    // A data source can be used for one selection only, so each copy replaces it.
    drop_source();
    own_text_ = utf8;
    source_ = wl_data_device_manager_create_data_source(manager_);
    wl_data_source_add_listener(source_, &kSourceListener, this);
    for (const char* mime : TextTransfer::kTextTypes) {
        wl_data_source_offer(source_, mime);
    }
    wl_data_device_set_selection(device_, source_, serial);
}

// The MIME type is ignored because the same UTF-8 bytes answer each type offered.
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
