#pragma once

#include <chrono>

#include "platform/access/bridge_interface.h"
#include "platform/driver/driver.h"

namespace plat::access {

// The key stroke that screen readers hear for a key event of the display (KeyDown or KeyUp), at
// `time` on the desktop's clock. What the display says of the key itself (its X keycode, keysym
// and modifier mask) is taken as it is; where it says nothing, the keysym and the modifier mask
// are made from the virtual key and the modifiers, and the keycode stays 0.
KeyStroke key_stroke(const driver::Event& event, std::chrono::milliseconds time);

}  // namespace plat::access
