#include "platform/driver/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/driver/sdl/sdl_backend.h"

namespace plat::driver::sdl {

Result<std::unique_ptr<SdlWindow>> SdlWindow::create(const WindowSpec& wanted, SDL_Window* owner,
                                                     Backend& backend) {
    const bool popup = wanted.role == WindowRole::PopupMenu;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (popup) {
        flags |= backend.popup_flags(owner);
    } else if (!wanted.taskbar) {
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    const PixelRect& at = wanted.bounds;
    SDL_Window* window =
        SDL_CreateWindow(wanted.title.c_str(), at.x, at.y, at.width, at.height, flags);
    if (window == nullptr) {
        return Error{
            std::string(popup ? "cannot create a popup window: " : "cannot create a window: ") +
            SDL_GetError()};
    }
    std::unique_ptr<SdlWindow> created(
        new SdlWindow(window, owner, wanted.role == WindowRole::PopupMenu, backend));
    if (wanted.icon != nullptr) {
        created->set_icon(*wanted.icon);
    }
    backend.created(window, owner);
    return created;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Window* owner, bool popup, Backend& backend)
    : window_(window), owner_(owner), popup_(popup), backend_(backend) {
    SDL_SetWindowHitTest(window_, &SdlWindow::hit_test, this);
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
}

// SDL asks on every press of the left button, before it records the press. A drag it is told of
// goes to the window manager (SDL sends _NET_WM_MOVERESIZE) and the press never reaches the
// platform; any other press does, and on the caption the platform moves the window itself until
// the release, which a click already over ends at once.
SDL_HitTestResult SdlWindow::hit_test(SDL_Window*, const SDL_Point* point, void* data) {
    auto* self = static_cast<SdlWindow*>(data);
    const bool handed = contains(self->drag_area_, point->x, point->y) &&
                        self->backend_.hands_caption_drag(self->window_);
    return handed ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

bool SdlWindow::report_place(SDL_Point place) {
    if (reported_place_ && reported_place_->x == place.x && reported_place_->y == place.y) {
        return false;
    }
    reported_place_ = place;
    return true;
}

void SdlWindow::set_drag_area(PixelRect caption) {
    drag_area_ = caption;
}

void SdlWindow::set_icon(const draw::Surface& image) {
    if (image.width <= 0 || image.height <= 0) {
        return;
    }
    // SDL reads the pixels during the call; the surface only borrows them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<draw::Pixel*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) {
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::present(const draw::Surface& image) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) {
        return;
    }
    const int width = std::min(image.width, target->w);
    const int height = std::min(image.height, target->h);
    if (width > 0 && height > 0) {
        SDL_LockSurface(target);
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                          image.width * 4, target->format->format, target->pixels, target->pitch);
        SDL_UnlockSurface(target);
    }
    SDL_UpdateWindowSurface(window_);
    presented_ = true;
}

void SdlWindow::refresh() {
    if (presented_) {
        SDL_UpdateWindowSurface(window_);
    }
}

}  // namespace plat::driver::sdl
