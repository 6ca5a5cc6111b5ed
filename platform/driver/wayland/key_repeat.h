#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace plat::driver::wayland {

// The compositor's key repeat, kept on the driver's clock: the compositor only says how fast
// (wl_keyboard.repeat_info); the client repeats a held key itself. One key repeats at a time,
// the last pressed; pressing another or releasing it stops the repeat.
class KeyRepeat {
public:
    using Millis = std::chrono::milliseconds;
    // Whether the key map lets a key repeat (modifiers and locks do not).
    enum class Repeats { Yes, No };

    // `rate` in repeats a second (0 turns repeating off; negative counts as 0), `delay` in
    // milliseconds before the first repeat (negative counts as 0).
    void configure(std::int32_t rate, std::int32_t delay);

    // The key went down at `now`; it repeats only when the key map says so.
    void press(std::uint32_t key, Repeats repeats, Millis now);
    // A key went up: the repeat stops when it is the repeating one.
    void release(std::uint32_t key);
    void stop() { key_.reset(); }

    // When the next repeat is due, or nothing when no key repeats.
    std::optional<Millis> next_due() const;
    // The repeating key when a repeat is due at `now`; each call gives at most one repeat and
    // moves the schedule on by one interval. A program that fell far behind gets the repeats
    // one at a time, never a burst: after a stall of more than one interval, the schedule
    // restarts from `now`.
    std::optional<std::uint32_t> take_due(Millis now);

private:
    Millis interval() const;

    std::int32_t rate_ = 25;
    std::int32_t delay_ = 600;
    std::optional<std::uint32_t> key_;
    Millis due_{0};
};

}  // namespace plat::driver::wayland
