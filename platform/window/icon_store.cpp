#include "platform/window/icon_store.h"

#include <cstdlib>
#include <memory>

#include "platform/window/handle_table.h"

namespace plat::window {
namespace {

struct Icon {
    std::vector<draw::Surface> images;
};

HandleTable<Icon, HICON>& icons() {
    static HandleTable<Icon, HICON> table;
    return table;
}

}  // namespace

HICON IconStore::add(std::vector<draw::Surface> images) {
    if (images.empty()) {
        return nullptr;
    }
    return icons().insert(std::make_unique<Icon>(Icon{std::move(images)}));
}

const draw::Surface* IconStore::image(HICON icon, int size) {
    const Icon* found = icons().get(icon);
    if (!found) {
        return nullptr;
    }
    const draw::Surface* best = nullptr;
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

}  // namespace plat::window
