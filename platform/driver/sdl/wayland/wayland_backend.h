#pragma once

#include "platform/driver/sdl/sdl_backend.h"

struct wl_display;

namespace plat::driver::sdl {

// A Wayland compositor. It places top-level windows itself; a popup menu is an undecorated window
// that its owner holds (SDL's own xdg_popups are refused by the compositors). On an output with
// a scale above 1, windows are measured in points of that many pixels, and the program draws
// its images at the output's scale, which the compositor shows pixel for pixel.
class WaylandBackend final : public Backend {
public:
    WaylandBackend() = default;
    ~WaylandBackend() override;
    WaylandBackend(const WaylandBackend&) = delete;
    WaylandBackend& operator=(const WaylandBackend&) = delete;

    const char* name() const override { return "wayland"; }
    // Reads the outputs' scale: the program draws at the greatest, unless the environment asks
    // for another scale (see draw::display_scale).
    void configure() override;
    PointScale point_scale() const override { return point_scale_; }
    bool places_windows() const override { return false; }
    Uint32 popup_flags(SDL_Window* owner) const override;
    // SDL makes a window's xdg_toplevel when it is shown (and drops it when hidden): the owner
    // and the fixed size are told then. The first window ends the scale's probe.
    void created(SDL_Window*, SDL_Window*) override;
    void shown(SDL_Window* window, SDL_Window* owner) const override;
    void resize(SDL_Window* window, int width, int height) const override;
    void raise_and_focus(SDL_Window* window) const override;
    bool connection_lost() const override;

private:
    void drop_probe();

    PointScale point_scale_;
    // The hidden window that read the outputs' scale, until the first window is made.
    SDL_Window* probe_ = nullptr;
    // SDL's connection to the compositor, learnt from the first window; null before it.
    wl_display* display_ = nullptr;
};

}  // namespace plat::driver::sdl
