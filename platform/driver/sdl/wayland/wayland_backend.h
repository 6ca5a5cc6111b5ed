#pragma once

#include "platform/driver/sdl/sdl_backend.h"

namespace plat::driver::sdl {

// A Wayland compositor. It places top-level windows itself; a popup menu is an xdg_popup, which
// SDL attaches to the window under the mouse pointer and places at the pointer.
class WaylandBackend final : public Backend {
public:
    const char* name() const override { return "wayland"; }
    void configure() const override;
    bool places_windows() const override { return false; }
    Uint32 popup_flags(SDL_Window* owner) const override;
    // SDL makes a window's xdg_toplevel when it is shown (and drops it when hidden): the owner
    // and the fixed size are told then.
    void created(SDL_Window*, SDL_Window*) const override {}
    void shown(SDL_Window* window, SDL_Window* owner) const override;
    void resize(SDL_Window* window, int width, int height) const override;
    void raise_and_focus(SDL_Window* window) const override;
};

}  // namespace plat::driver::sdl
