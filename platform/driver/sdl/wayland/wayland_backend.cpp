#include "platform/driver/sdl/wayland/wayland_backend.h"

#include <SDL2/SDL.h>

namespace plat::driver::sdl {

void WaylandBackend::configure() const {
    // SDL's Wayland backend has no framebuffer of its own: window surfaces exist only through a
    // renderer, so turning acceleration off would leave every window without a surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
}

Uint32 WaylandBackend::popup_flags(SDL_Window* owner) const {
    // SDL makes an xdg_popup the child of the window that has the mouse, at the pointer. A menu
    // opened from the keyboard while the pointer is elsewhere would have no parent, which a
    // compositor refuses; it becomes an undecorated window that the owner holds instead (the
    // driver tells the compositor the owner), which compositors float over the owner.
    SDL_Window* under_mouse = SDL_GetMouseFocus();
    const bool popup = owner != nullptr && under_mouse == owner;
    return SDL_WINDOW_SKIP_TASKBAR | (popup ? SDL_WINDOW_POPUP_MENU : 0);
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
