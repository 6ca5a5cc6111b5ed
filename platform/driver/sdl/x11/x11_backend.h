#pragma once

#include "platform/driver/sdl/sdl_backend.h"

namespace plat::driver::sdl {

// An X server, with or without a window manager. Windows appear where they are created; popup
// menus are override-redirect windows of the popup-menu type, placed in screen pixels.
class X11Backend final : public Backend {
public:
    const char* name() const override { return "x11"; }
    void configure() const override;
    bool places_windows() const override { return true; }
    Result<SDL_Window*> create_popup(const WindowSpec& wanted, SDL_Window* owner) const override;
    // Before the window is mapped, so that the window manager sees it at once.
    Moment owner_moment() const override { return Moment::Created; }
    void show_popup(SDL_Window* window) const override;
    void raise_and_focus(SDL_Window* window) const override;
};

}  // namespace plat::driver::sdl
