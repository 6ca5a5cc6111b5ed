#pragma once

#include <SDL2/SDL_keyboard.h>

#include "platform/driver/modifiers.h"

namespace plat::driver::sdl {

// The platform's virtual key code (VK_*) for an SDL key, or 0 for a key the platform has no code
// for. Letters and digits follow the keyboard layout (the key code); where the layout gives no
// Latin letter or digit there, the key's position (the scan code) decides.
unsigned virtual_key(SDL_Keycode key, SDL_Scancode scancode);

// The driver's modifiers for SDL's modifier state.
Modifiers modifiers(Uint16 state);

}  // namespace plat::driver::sdl
