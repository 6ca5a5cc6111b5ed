#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace plat::driver::wayland {

// Which of a window's two shared-memory buffers the next image goes into. A buffer handed to the
// compositor is busy until it says it has released it (wl_buffer.release); a busy buffer is
// never written. The bookkeeping only: the buffers themselves are the window's.
class BufferSlots {
public:
    static constexpr std::size_t kCount = 2;

    enum class Action {
        Reuse,   // The slot's buffer has the size: write into it.
        Create,  // The slot is empty or of another size: (re)make its buffer at the size first.
    };
    struct Pick {
        std::size_t slot = 0;
        Action action = Action::Reuse;
    };

    // A free slot for an image of width x height: one that has the size first, else an empty
    // one, else a free one of another size. Nothing when every slot is busy (the image waits
    // for a release).
    std::optional<Pick> pick(int width, int height) const;
    // The slot now holds a buffer of that size.
    void created(std::size_t slot, int width, int height);
    // The slot's buffer went to the compositor / came back from it.
    void attached(std::size_t slot);
    void released(std::size_t slot);
    bool busy(std::size_t slot) const { return slots_.at(slot).busy; }

private:
    struct Slot {
        bool exists = false;
        bool busy = false;
        int width = 0;
        int height = 0;
    };
    std::array<Slot, kCount> slots_{};
};

}  // namespace plat::driver::wayland
