#pragma once

#include <SDL2/SDL_mouse.h>

#include <string>

namespace plat::driver::sdl {

// The arrow of the Xcursor theme `theme` (empty: the default theme) at `pixels` device pixels, as
// a colour cursor of SDL's; null when neither the theme nor the themes it inherits have one. The
// theme picks its own nearest size where it has none of exactly that size. The caller frees the
// cursor (SDL_FreeCursor).
SDL_Cursor* load_theme_arrow(int pixels, const std::string& theme);

}  // namespace plat::driver::sdl
