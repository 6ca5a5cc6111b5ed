#pragma once

#include <chrono>

namespace plat::window::controls {

// The blink of a field's caret, without any window: shown and hidden in turn at each tick of the
// blink timer, shown again at every input, and shown for good once no input has come for the
// idle spell, so that an idle program stops waking up.
class CaretBlink {
public:
    using Clock = std::chrono::milliseconds;
    // Desktop toolkits stop blinking after about this long without input.
    static constexpr Clock kIdleSpell{10000};

    enum class Tick { Blink, Stop };

    // Focus or input at `now`: shown, and the idle spell starts again.
    void restart(Clock now);
    // A tick of the blink timer: Stop (and shown) once the idle spell has passed, else the caret
    // turns over.
    Tick tick(Clock now);
    bool shown() const { return shown_; }

private:
    bool shown_ = true;
    Clock last_input_{0};
};

}  // namespace plat::window::controls
