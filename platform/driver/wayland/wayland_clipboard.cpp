#include "platform/driver/wayland/wayland_clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace plat::driver::wayland {
namespace {

// The text types, best first: what other programs offer and what ours offers.
constexpr std::array<const char*, 3> kTextTypes{"text/plain;charset=utf-8", "UTF8_STRING",
                                                "text/plain"};
// A clipboard's text for a calculator's field: more than this is cut off.
constexpr std::size_t kGreatestText = 1u << 20;
// How long another program may take to hand over its text, or to take ours.
constexpr std::chrono::milliseconds kPatience{1000};

int rank_of(const std::string& mime) {
    const auto found = std::find(kTextTypes.begin(), kTextTypes.end(), mime);
    return found == kTextTypes.end() ? static_cast<int>(kTextTypes.size())
                                     : static_cast<int>(found - kTextTypes.begin());
}

// Waits for `fd` to be ready for `events` until `deadline`; false when the time passed first or
// the descriptor failed.
bool ready(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        return false;
    }
    pollfd p{fd, events, 0};
    const int got = poll(&p, 1, static_cast<int>(left.count()));
    return got > 0 && (p.revents & events) != 0;
}

}  // namespace

const wl_data_offer_listener WaylandClipboard::kOfferListener{
    [](void* data, wl_data_offer* offer, const char* mime) {
        auto* self = static_cast<WaylandClipboard*>(data);
        for (Offer& known : self->offers_) {
            if (known.offer == offer && rank_of(mime) < rank_of(known.mime)) {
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
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return {};
    }
    wl_data_offer_receive(offer->offer, offer->mime.c_str(), pipe_fds[1]);
    close(pipe_fds[1]);
    wl_display_flush(display_);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    char chunk[4096];
    while (text.size() < kGreatestText && ready(pipe_fds[0], POLLIN, deadline)) {
        const ssize_t got = read(pipe_fds[0], chunk, sizeof chunk);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            break;
        }
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
        }
    }
    close(pipe_fds[0]);
    text.resize(std::min(text.size(), kGreatestText));
    // The platform's text ends at the first NUL, as the clipboard's text format does.
    text.resize(std::strlen(text.c_str()));
    return text;
}

void WaylandClipboard::set_text(const std::string& utf8, std::uint32_t serial) {
    drop_source();
    own_text_ = utf8;
    source_ = wl_data_device_manager_create_data_source(manager_);
    wl_data_source_add_listener(source_, &kSourceListener, this);
    for (const char* mime : kTextTypes) {
        wl_data_source_offer(source_, mime);
    }
    wl_data_device_set_selection(device_, source_, serial);
}

void WaylandClipboard::send(const char*, int fd) const {
    // The reader may be slow or stuck: the writes wait a bounded time, never forever.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::size_t sent = 0;
    while (sent < own_text_.size() && ready(fd, POLLOUT, deadline)) {
        const ssize_t put = write(fd, own_text_.data() + sent, own_text_.size() - sent);
        if (put < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        sent += put > 0 ? static_cast<std::size_t>(put) : 0;
    }
    close(fd);
}

void WaylandClipboard::drop_source() {
    if (source_ != nullptr) {
        wl_data_source_destroy(source_);
        source_ = nullptr;
    }
}

}  // namespace plat::driver::wayland
