#pragma once

#include <SDL2/SDL_keyboard.h>

namespace plat::driver::sdl {

// The platform's virtual key code (VK_*) for an SDL key, or 0 for a key the platform has no code
// for. Letters and digits follow the keyboard layout (the key code); where the layout gives no
// Latin letter or digit there, the key's position (the scan code) decides.
unsigned virtual_key(SDL_Keycode key, SDL_Scancode scancode);

// The driver's modifier bits (kShift, kCtrl, kAlt) for SDL's modifier state.
unsigned modifiers(Uint16 state);

}  // namespace plat::driver::sdl
