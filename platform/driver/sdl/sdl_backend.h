#pragma once

#include <SDL2/SDL_events.h>  // SDL_SysWMmsg, declared only: its X11 headers stay out.
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_video.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/base/result.h"
#include "platform/driver/driver.h"

namespace plat::driver::sdl {

// The code of the SDL_USEREVENT that a backend pushes, from any thread, when the desktop's settings
// it reads have changed (the driver's own wake-ups carry 0).
inline constexpr Sint32 kSettingsChangedCode = 1;

// What belongs to the window system that SDL drives for us, kept apart from SDL's general calls:
// SDL drives only X11 here (sdl/x11/), Wayland having a driver of its own.
class Backend {
public:
    virtual ~Backend() = default;

    // The backend for the video driver SDL opened: the X11 one, the only one SDL is asked for.
    static std::unique_ptr<Backend> for_video_driver(const std::string& name);

    virtual const char* name() const = 0;
    // Settings read when the first window is made, after the display is open, and what the
    // backend learns of the desktop then (its scale).
    virtual void configure() = 0;
    // See Driver::places_windows.
    virtual bool places_windows() const = 0;
    // The SDL window flags, beside hidden and borderless, of a popup menu over `owner` (may be
    // null), opened now.
    virtual Uint32 popup_flags(SDL_Window* owner) const = 0;
    // Shows a popup menu's window without taking the keyboard from its owner.
    virtual void show_popup(SDL_Window* window) const { SDL_ShowWindow(window); }
    // What the desktop learns of a window once it is created (hidden) and each time it is shown:
    // its owner (SDL_SetWindowModalFor: the transient-for hint; `owner` may be null). The window
    // manager must know it before the window is mapped.
    virtual void created(SDL_Window* window, SDL_Window* owner) = 0;
    virtual void shown(SDL_Window* window, SDL_Window* owner) const = 0;
    // Tells the desktop the window's title in the forms it reads beside the one SDL wrote, after
    // SDL has set it (at creation and at every change).
    virtual void titled(SDL_Window*) const {}
    // Sees each of SDL's window events before the driver translates it: what the desktop did to
    // the window, which the backend may have to answer.
    virtual void window_event(SDL_Window*, const SDL_WindowEvent&) const {}
    // Gives a window a new size.
    virtual void resize(SDL_Window* window, int width, int height) const = 0;
    // Raises the window and gives it the keyboard focus.
    virtual void raise_and_focus(SDL_Window* window) const = 0;
    // A window-system event as SDL hands it out raw (SDL_SYSWMEVENT, for the backends that ask
    // for them in configure()), before the SDL events made of it.
    virtual void observe(const SDL_SysWMmsg&) {}
    // Whether the raw event reports a new size or place of `window` (an X configure, the server's
    // or the window manager's).
    virtual bool configures(const SDL_SysWMmsg&, SDL_Window*) const { return false; }
    // Where the window's top-left corner is on the screen now, as the display says; nothing when
    // it cannot say.
    virtual std::optional<SDL_Point> screen_position(SDL_Window*) const { return std::nullopt; }
    // Whether a press of the left button on the window's caption, at `point` (window pixels),
    // goes to the window manager as a move of the window. Asked when the press arrives, before
    // SDL records it: true only when a window manager takes such moves and the button is still
    // held, so that a click that is already over never starts one.
    virtual bool hands_caption_drag(SDL_Window*) const { return false; }
    // SDL handed a caption drag to the window manager (it sent the move request): if the button
    // is up again by now, the request is taken back, and so it is when the release reaches the
    // window before the window manager took the pointer (see observe).
    virtual void caption_drag_handed(SDL_Window*) {}
    // Asks the window manager to move the window from the keyboard; false when none takes it.
    virtual bool begin_keyboard_move(SDL_Window*) const { return false; }
    // `own` with what the desktop publishes beside the display (the X settings), as it is now.
    virtual DesktopSettings desktop_settings(const DesktopSettings& own) const { return own; }
    // The pointer over the program's windows: the theme's arrow at `pixels` (device pixels); an
    // empty theme is the desktop's default one. Keeps the pointer it has when the theme has none.
    virtual void set_pointer_style(int /*pixels*/, const std::string& /*theme*/) {}
    // The display's own description of the key event that SDL made last (a press or not), once;
    // zeros when the backend has none.
    virtual NativeKey native_key(bool) { return {}; }
};

}  // namespace plat::driver::sdl
