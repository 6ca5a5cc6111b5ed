#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::window {

// Objects behind opaque handles. A handle encodes a slot index and the slot's generation; when an
// object is removed its slot's generation changes, so every handle that named it is refused from
// then on, even after the slot is reused. Handles are never dereferenced.
//
// Encoding: bits 0-31 hold index + 1 (so no handle is null), bits 32-62 the generation (>= 1).
template <class T, class Handle>
class HandleTable {
public:
    Handle insert(std::unique_ptr<T> object) {
        std::uint32_t index;
        if (free_.empty()) {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(Slot{});
        } else {
            index = free_.back();
            free_.pop_back();
        }
        slots_[index].object = std::move(object);
        return encode(index, slots_[index].generation);
    }

    // The object a handle names, or null for a null, stale or forged handle.
    T* get(Handle handle) const {
        const Slot* slot = find(handle);
        return slot ? slot->object.get() : nullptr;
    }

    // Takes the object out; its handles are stale from now on. Null when the handle names nothing.
    std::unique_ptr<T> remove(Handle handle) {
        Slot* slot = const_cast<Slot*>(find(handle));
        if (!slot) {
            return nullptr;
        }
        std::unique_ptr<T> object = std::move(slot->object);
        slot->generation = slot->generation >= kMaxGeneration ? 1 : slot->generation + 1;
        free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
        return object;
    }

    std::size_t size() const { return slots_.size() - free_.size(); }

private:
    static constexpr std::uint64_t kMaxGeneration = 0x7FFFFFFF;

    struct Slot {
        std::unique_ptr<T> object;
        std::uint64_t generation = 1;
    };

    static Handle encode(std::uint32_t index, std::uint64_t generation) {
        const std::uint64_t value = (generation << 32) | (static_cast<std::uint64_t>(index) + 1);
        return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(value));
    }

    const Slot* find(Handle handle) const {
        const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
        const std::uint64_t index_plus_one = value & 0xFFFFFFFFu;
        const std::uint64_t generation = value >> 32;
        if (index_plus_one == 0 || index_plus_one > slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[index_plus_one - 1];
        return slot.object && slot.generation == generation ? &slot : nullptr;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace plat::window
