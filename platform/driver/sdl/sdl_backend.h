#pragma once

#include <SDL2/SDL_video.h>

#include <memory>
#include <string>

#include "platform/base/result.h"
#include "platform/driver/driver.h"
#include "platform/driver/sdl/point_scale.h"

namespace plat::driver::sdl {

// What differs between the window systems that SDL drives for us. The driver asks SDL once, after
// it has opened the display, which one runs, and keeps one backend for it; everything specific to
// one window system lives in its backend's files (sdl/x11/, sdl/wayland/).
class Backend {
public:
    virtual ~Backend() = default;

    // The backend for the video driver SDL opened ("x11", "wayland"); the X11 one for any other,
    // which behaves as the general case.
    static std::unique_ptr<Backend> for_video_driver(const std::string& name);

    virtual const char* name() const = 0;
    // Settings read when the first window is made, after the display is open, and what the
    // backend learns of the desktop then (its scale).
    virtual void configure() = 0;
    // The step between the platform's pixels and the window system's units; known after
    // configure().
    virtual PointScale point_scale() const { return PointScale(); }
    // See Driver::places_windows.
    virtual bool places_windows() const = 0;
    // The SDL window flags, beside hidden and borderless, of a popup menu over `owner` (may be
    // null), opened now.
    virtual Uint32 popup_flags(SDL_Window* owner) const = 0;
    // Shows a popup menu's window without taking the keyboard from its owner.
    virtual void show_popup(SDL_Window* window) const { SDL_ShowWindow(window); }
    // What the desktop learns of a window once it is created (hidden) and each time it is shown:
    // its owner (SDL_SetWindowModalFor: the transient-for hint on X11, the toplevel's parent on
    // Wayland; `owner` may be null) and, where the desktop would otherwise resize it, its fixed
    // size. Some window systems must know these before the window is mapped, others can only be
    // told while it is shown.
    virtual void created(SDL_Window* window, SDL_Window* owner) = 0;
    virtual void shown(SDL_Window* window, SDL_Window* owner) const = 0;
    // Gives a window a new size.
    virtual void resize(SDL_Window* window, int width, int height) const = 0;
    // Raises the window and gives it the keyboard focus.
    virtual void raise_and_focus(SDL_Window* window) const = 0;
    // The connection to the window system is broken (the compositor ended), which SDL reports
    // only as the end of the session; false where the backend learns of it otherwise (Xlib's
    // handler ends the program on the X server's loss, see x11_error_policy.h).
    virtual bool connection_lost() const { return false; }
};

}  // namespace plat::driver::sdl
