/*
 * Schedules one key against times the caller passes in: press sets the first due time, take_due
 * moves it on, and an empty key_ means nothing repeats.
 */
#include "platform/driver/wayland/key_repeat.h"

#include <algorithm>
#include <cassert>

namespace plat::driver::wayland {

void KeyRepeat::configure(std::int32_t rate, std::int32_t delay) {
    // The protocol bounds neither; a rate above 1000 a second is one a millisecond.
    rate_ = std::clamp<std::int32_t>(rate, 0, 1000);
    delay_ = std::max<std::int32_t>(delay, 0);
    if (rate_ == 0) {
        // Without this, take_due could reach interval with a rate of 0 and divide by it.
        stop();
    }
}

KeyRepeat::Millis KeyRepeat::interval() const {
    assert(rate_ > 0);
    return Millis(std::max<std::int32_t>(1, 1000 / rate_));
}

void KeyRepeat::press(std::uint32_t key, Repeats repeats, Millis now) {
    if (repeats == Repeats::No || rate_ == 0) {
        stop();
        return;
    }
    key_ = key;
    due_ = now + Millis(delay_);
}

void KeyRepeat::release(std::uint32_t key) {
    if (key_ == key) {
        stop();
    }
}

std::optional<KeyRepeat::Millis> KeyRepeat::next_due() const {
    if (!key_) {
        return std::nullopt;
    }
    return due_;
}

std::optional<std::uint32_t> KeyRepeat::take_due(Millis now) {
    if (!key_ || now < due_) {
        return std::nullopt;
    }
    const Millis step = interval();
    // At 25 a second the step is 40 ms: a repeat due at 600 and taken at 610 leaves 640, taken at
    // 700 leaves 740.
    due_ = now - due_ >= step ? now + step : due_ + step;
    return key_;
}

}  // namespace plat::driver::wayland
