/*
 * Keeps icons in a handle table and remembers which handle each resource icon received. A loader
 * asks shared() first and, on null, calls add() and then remember_shared().
 */
#include "platform/window/icon_store.h"

#include <cassert>
#include <cstdlib>
#include <memory>

namespace plat::window {

HICON IconStore::add(std::vector<draw::Surface> images) {
    if (images.empty()) {
        return nullptr;
    }
    return icons_.insert(std::make_unique<Icon>(Icon{std::move(images)}));
}

const draw::Surface* IconStore::image(HICON icon, int size) const {
    const Icon* found = icons_.get(icon);
    if (!found) {
        return nullptr;
    }
    const draw::Surface* best = nullptr;
    // The first image seeds the choice, and equal distances go to the wider: for size 24, widths
    // 16 and 32 are both 8 away, so 32 wins.
    for (const draw::Surface& candidate : found->images) {
        if (!best) {
            best = &candidate;
            continue;
        }
        const int distance = std::abs(candidate.width - size);
        const int best_distance = std::abs(best->width - size);
        if (distance < best_distance ||
            (distance == best_distance && candidate.width > best->width)) {
            best = &candidate;
        }
    }
    return best;
}

HICON IconStore::shared(const void* resources, std::uint16_t id) const {
    // Resource files are told apart by address, not by content, so the pointer must stay the same
    // between loads for the handle to be found.
    for (const auto& [key, handle] : shared_) {
        if (key.resources == resources && key.id == id) {
            return handle;
        }
    }
    return nullptr;
}

void IconStore::remember_shared(const void* resources, std::uint16_t id, HICON icon) {
    // One handle per icon group: the caller asked shared() first.
    assert(icon && !shared(resources, id));
    shared_.push_back({SharedKey{resources, id}, icon});
}

}  // namespace plat::window
