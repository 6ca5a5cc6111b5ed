#pragma once

#include <SDL2/SDL_events.h>

#include <optional>

#include "platform/driver/driver.h"

namespace plat::driver::sdl {

// Turns one SDL event into the driver's event, or nothing for events the platform does not use
// (wheel, joystick, window events without a meaning here, keys without a virtual key code).
// `held` is SDL's modifier state when the event is read: committed text typed with Ctrl or the
// left Alt is dropped, since the platform makes its own characters of those chords from the key
// events (Ctrl+letter, Alt+letter).
std::optional<Event> translate_event(const SDL_Event& event, Uint16 held);

}  // namespace plat::driver::sdl
