#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace plat::driver::wayland {

// The platform's virtual key code of a key: from its keysym on the layout's first level (the
// key's unshifted meaning, so Shift+1 is still the key "1"), else, for letters and digits of a
// non-Latin layout, from the key's place on the keyboard (evdev key code, the protocol's key
// number). 0 for a key the platform does not know.
unsigned virtual_key(xkb_keysym_t unshifted, std::uint32_t evdev_key);

}  // namespace plat::driver::wayland
