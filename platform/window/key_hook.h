#pragma once

#include <chrono>

#include "platform/driver/driver.h"

namespace plat::window {

// What becomes of a key after the hook has seen it.
enum class KeyFate {
    Deliver,   // The program handles the key as usual.
    Consumed,  // Someone else took it: the program never sees the key, nor the text it types.
};

// Sees every key press and release that the display delivers, before the program does. The
// screen-reader bridge installs it: it hands each key to assistive technology, which echoes it
// and may take it for a command of its own. The window core knows nothing more of the bridge.
//
// The desktop holds at most one (Desktop::hooks()); it must outlive its use there.
class KeyHook {
public:
    virtual ~KeyHook() = default;
    // `event` is a KeyDown or KeyUp event, arriving at `time` on the desktop's clock.
    virtual KeyFate on_key(const driver::Event& event, std::chrono::milliseconds time) = 0;
};

}  // namespace plat::window
