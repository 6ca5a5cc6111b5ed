#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>

#include "platform/driver/wayland/selection_offers.h"

struct zwp_primary_selection_device_manager_v1;
struct zwp_primary_selection_device_v1;
struct zwp_primary_selection_offer_v1;
struct zwp_primary_selection_source_v1;
struct zwp_primary_selection_device_v1_listener;
struct zwp_primary_selection_offer_v1_listener;
struct zwp_primary_selection_source_v1_listener;

namespace plat::driver::wayland {

// The desktop's primary selection as UTF-8 text, through the seat's primary-selection device
// (primary-selection-unstable-v1), handed over as the clipboard's text is (TextTransfer).
// Setting it offers the text to other programs; reading it takes the current primary
// selection's text from its owner, waiting a bounded time for at most a bounded size.
class WaylandPrimarySelection {
public:
    WaylandPrimarySelection(wl_display* display, zwp_primary_selection_device_manager_v1* manager,
                            wl_seat* seat);
    ~WaylandPrimarySelection();
    WaylandPrimarySelection(const WaylandPrimarySelection&) = delete;
    WaylandPrimarySelection& operator=(const WaylandPrimarySelection&) = delete;

    std::string text() const;
    // Takes the primary selection with the serial of the input event that made it.
    void set_text(const std::string& utf8, std::uint32_t serial);

private:
    void drop_source();

    static const zwp_primary_selection_device_v1_listener kDeviceListener;
    static const zwp_primary_selection_offer_v1_listener kOfferListener;
    static const zwp_primary_selection_source_v1_listener kSourceListener;

    wl_display* display_;
    zwp_primary_selection_device_manager_v1* manager_;
    zwp_primary_selection_device_v1* device_;
    SelectionOffers<zwp_primary_selection_offer_v1> offers_;
    zwp_primary_selection_source_v1* source_ = nullptr;  // Ours while we own the selection.
    std::string own_text_;
};

}  // namespace plat::driver::wayland
