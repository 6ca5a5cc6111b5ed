/*
 * Two slots are scanned in index order and their state kept here; picking changes nothing, so the
 * caller reports created before attached, and released makes the slot available again.
 */
#include "platform/driver/wayland/buffer_slots.h"

#include <cassert>

namespace plat::driver::wayland {

std::optional<BufferSlots::Pick> BufferSlots::pick(int width, int height) const {
    std::optional<Pick> empty;
    std::optional<Pick> other;
    for (std::size_t i = 0; i < kCount; ++i) {
        const Slot& slot = slots_[i];
        if (slot.busy) {
            continue;
        }
        if (!slot.exists) {
            empty = empty ? empty : Pick{i, Action::Create};
        } else if (slot.width == width && slot.height == height) {
            return Pick{i, Action::Reuse};
        } else {
            // The first candidate of each kind is kept, and the scan goes on because a later slot
            // may already have the size.
            other = other ? other : Pick{i, Action::Create};
        }
    }
    return empty ? empty : other;
}

void BufferSlots::created(std::size_t slot, int width, int height) {
    Slot& s = slots_.at(slot);
    assert(!s.busy);
    s = Slot{true, false, width, height};
}

void BufferSlots::attached(std::size_t slot) {
    Slot& s = slots_.at(slot);
    assert(s.exists && !s.busy);
    s.busy = true;
}

void BufferSlots::released(std::size_t slot) {
    slots_.at(slot).busy = false;
}

}  // namespace plat::driver::wayland
