#include "platform/driver/sdl/wayland/wayland_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <wayland-client-core.h>

#include <algorithm>

#include "platform/draw/display_scale.h"

namespace plat::driver::sdl {
namespace {

// The size in pixels that SDL gives a high-density window of `points` points: from the window's
// creation, the size at the greatest scale among the compositor's outputs.
int pixels_of(SDL_Window* window, int points) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    return std::max(1, width / points);
}

}  // namespace

void WaylandBackend::configure() {
    // SDL's Wayland backend has no framebuffer of its own: window surfaces exist only through a
    // renderer, so turning acceleration off would leave every window without a surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    // A hidden window (a bare surface, which the compositor never shows) tells the scale. It
    // stays until the first real window exists: the renderer library that SDL loads for a window
    // is unloaded with the last window, and loading it again would cost the start-up as much
    // again.
    constexpr int kProbePoints = 64;
    probe_ = SDL_CreateWindow("", 0, 0, kProbePoints, kProbePoints,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    const int output_scale = probe_ != nullptr ? pixels_of(probe_, kProbePoints) : 1;
    if (output_scale == 1) {
        return;
    }
    draw::set_desktop_scale(output_scale);
    // Drawn at another scale (the environment's), the images are shown as any program's that
    // does not know the output's scale: enlarged by the compositor.
    if (draw::display_scale() == static_cast<double>(output_scale)) {
        point_scale_ = PointScale(output_scale);
    }
}

WaylandBackend::~WaylandBackend() {
    drop_probe();
}

void WaylandBackend::drop_probe() {
    if (probe_ != nullptr) {
        SDL_DestroyWindow(probe_);
        probe_ = nullptr;
    }
}

void WaylandBackend::created(SDL_Window* window, SDL_Window*) {
    drop_probe();
    if (display_ == nullptr) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WAYLAND) {
            display_ = info.info.wl.display;
        }
    }
}

bool WaylandBackend::connection_lost() const {
    // A fatal protocol or socket error stays on the display for good.
    return display_ != nullptr && wl_display_get_error(display_) != 0;
}

Uint32 WaylandBackend::popup_flags(SDL_Window*) const {
    // SDL's xdg_popup (the child of the window under the mouse pointer, at the pointer) is not
    // one that compositors take: its positioner lacks the anchor rectangle and size that KWin
    // requires, and on mutter its request names no parent, which libwayland refuses; either way
    // the connection is lost. A menu is therefore an undecorated window that its owner holds
    // (the driver tells the compositor the owner), which compositors float over the owner.
    return SDL_WINDOW_SKIP_TASKBAR;
}

void WaylandBackend::shown(SDL_Window* window, SDL_Window* owner) const {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_POPUP_MENU) != 0) {
        return;  // An xdg_popup: its parent and size are fixed when SDL makes it.
    }
    // Equal least and greatest sizes tell the compositor that only the program sizes the window:
    // a tiling compositor floats it instead of stretching it over the screen (where the part
    // outside the program's image would show black).
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_SetWindowMinimumSize(window, width, height);
    SDL_SetWindowMaximumSize(window, width, height);
    if (owner != nullptr) {
        SDL_SetWindowModalFor(window, owner);
    }
}

void WaylandBackend::resize(SDL_Window* window, int width, int height) const {
    // SDL keeps a size inside the least and greatest sizes: they move first.
    SDL_SetWindowMinimumSize(window, 1, 1);
    SDL_SetWindowMaximumSize(window, width, height);
    SDL_SetWindowMinimumSize(window, width, height);
    SDL_SetWindowSize(window, width, height);
}

void WaylandBackend::raise_and_focus(SDL_Window* window) const {
    // A Wayland client cannot take the focus; the request only reaches compositors that honour
    // activation requests.
    SDL_RaiseWindow(window);
}

}  // namespace plat::driver::sdl
