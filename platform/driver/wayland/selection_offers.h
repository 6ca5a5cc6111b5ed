#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/driver/wayland/text_transfer.h"

namespace plat::driver::wayland {

// The offers that a selection device (the clipboard's data device, the primary selection's)
// announces, each with the best text type it offers, and the one that is the selection now.
// Every announced offer is the program's to destroy: those a new selection replaces go at once,
// the rest when the list goes. `OfferProxy` is the protocol's offer type.
template <typename OfferProxy>
class SelectionOffers {
public:
    using Destroy = void (*)(OfferProxy*);

    explicit SelectionOffers(Destroy destroy) : destroy_(destroy) {}
    ~SelectionOffers() {
        for (const Offer& known : offers_) {
            destroy_(known.offer);
        }
    }
    SelectionOffers(const SelectionOffers&) = delete;
    SelectionOffers& operator=(const SelectionOffers&) = delete;

    // The device announced a new offer; its types follow.
    void announced(OfferProxy* offer) { offers_.push_back(Offer{offer, {}}); }

    // The offer names one of its types; the best text type among them is kept.
    void offers_type(OfferProxy* offer, const char* mime) {
        for (Offer& known : offers_) {
            if (known.offer == offer && TextTransfer::rank(mime) < TextTransfer::rank(known.mime)) {
                known.mime = mime;
            }
        }
    }

    // A new selection (or none: a null offer) replaces every offer announced before it.
    void selected(OfferProxy* offer) {
        for (const Offer& known : offers_) {
            if (known.offer != offer) {
                destroy_(known.offer);
            }
        }
        std::erase_if(offers_, [offer](const Offer& known) { return known.offer != offer; });
        selection_ = offer;
    }

    // The selection and its best text type; a null offer when there is none or it offers no
    // text.
    std::pair<OfferProxy*, std::string> selection_text() const {
        const auto found = std::find_if(offers_.begin(), offers_.end(), [this](const Offer& o) {
            return o.offer == selection_ && selection_ != nullptr;
        });
        if (found == offers_.end() || found->mime.empty()) {
            return {nullptr, {}};
        }
        return {found->offer, found->mime};
    }

private:
    struct Offer {
        OfferProxy* offer = nullptr;
        std::string mime;  // The best text type it offers, or empty.
    };

    Destroy destroy_;
    std::vector<Offer> offers_;  // Announced and not yet dropped; the selection among them.
    OfferProxy* selection_ = nullptr;
};

}  // namespace plat::driver::wayland
