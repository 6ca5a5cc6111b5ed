#include "platform/driver/sdl/x11/x11_pointer.h"

#include <SDL2/SDL.h>
#include <X11/Xcursor/Xcursor.h>

#include <array>

namespace plat::driver::sdl {

namespace {

// The arrow's names: the one current cursor themes use, then the X cursor font's, which older
// themes have alone.
constexpr std::array<const char*, 2> kArrowNames = {"default", "left_ptr"};

XcursorImage* load_image(int pixels, const std::string& theme) {
    for (const char* name : kArrowNames) {
        if (XcursorImage* image =
                XcursorLibraryLoadImage(name, theme.empty() ? nullptr : theme.c_str(), pixels)) {
            return image;
        }
    }
    return nullptr;
}

}  // namespace

SDL_Cursor* load_theme_arrow(int pixels, const std::string& theme) {
    XcursorImage* image = load_image(pixels, theme);
    if (image == nullptr) {
        return nullptr;
    }
    // Xcursor's pixels are premultiplied ARGB, 32 bits each, row after row; SDL hands a colour
    // cursor's pixels to Xcursor unchanged.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image->pixels, static_cast<int>(image->width), static_cast<int>(image->height), 32,
        static_cast<int>(image->width) * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = nullptr;
    if (surface != nullptr) {
        cursor = SDL_CreateColorCursor(surface, static_cast<int>(image->xhot),
                                       static_cast<int>(image->yhot));
        SDL_FreeSurface(surface);
    }
    XcursorImageDestroy(image);
    return cursor;
}

}  // namespace plat::driver::sdl
