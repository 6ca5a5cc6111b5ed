#include "platform/driver/sdl/x11/x11_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <utility>

#include "platform/draw/display_scale.h"
#include "platform/driver/sdl/x11/x11_desktop_scale.h"
#include "platform/driver/sdl/x11/x11_error_policy.h"

namespace plat::driver::sdl {
namespace {

// Whether a window manager runs: it names its check window on the root window
// (_NET_SUPPORTING_WM_CHECK).
bool window_manager_runs(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &data);
    const bool named = status == Success && type == XA_WINDOW && items == 1 && data != nullptr &&
                       *reinterpret_cast<Window*>(data) != None;
    if (data != nullptr) {
        XFree(data);
    }
    return named;
}

}  // namespace

void X11Backend::configure() {
    // Present through the X server's shared-memory images. Without this SDL goes through an
    // OpenGL renderer for the window surface, which costs tens of megabytes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Replaces any I/O error handler that SDL installed when it opened the display.
    end_when_the_server_goes();
    if (const auto scale = x11_desktop_scale()) {
        draw::set_desktop_scale(*scale);
    }
    // The raw X events, for the key events' X keycodes (see observe).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void X11Backend::observe(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) {
        return;
    }
    XEvent event = message.msg.x11.event;
    if (event.type != KeyPress && event.type != KeyRelease) {
        return;
    }
    KeySym symbol = NoSymbol;
    XLookupString(&event.xkey, nullptr, 0, &symbol, nullptr);
    last_key_ = {event.xkey.keycode, static_cast<std::uint32_t>(symbol), event.xkey.state};
    last_key_pressed_ = event.type == KeyPress;
}

NativeKey X11Backend::native_key(bool press) {
    // A key event whose X event was filtered away (an input method's) finds none.
    const NativeKey key = std::exchange(last_key_, NativeKey{});
    return press == last_key_pressed_ ? key : NativeKey{};
}

Uint32 X11Backend::popup_flags(SDL_Window*) const {
    return SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
}

void X11Backend::created(SDL_Window* window, SDL_Window* owner) {
    if (owner != nullptr) {
        SDL_SetWindowModalFor(window, owner);
    }
}

void X11Backend::resize(SDL_Window* window, int width, int height) const {
    SDL_SetWindowSize(window, width, height);
}

void X11Backend::show_popup(SDL_Window* window) const {
    // SDL gives every window it shows the keyboard focus when no window manager runs. A popup
    // must not take it: the focus change makes SDL replay the keys it believes held (a stale
    // Alt of Alt+Space would close the menu at once), and the owner's caption would turn
    // inactive. The window is mapped directly instead; SDL learns of it from the map event.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        SDL_ShowWindow(window);
        return;
    }
    XMapRaised(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

void X11Backend::raise_and_focus(SDL_Window* window) const {
    // With a window manager, SDL asks it to activate the window (_NET_ACTIVE_WINDOW), and it
    // decides. Without one nobody answers that request and the keyboard would stay with a window
    // that is gone (a closed message box), so the window takes the focus itself.
    SDL_RaiseWindow(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    if (window_manager_runs(display)) {
        return;
    }
    XWindowAttributes attributes{};
    // Only a viewable window can take the focus; asking for it otherwise is an X error.
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) != 0 &&
        attributes.map_state == IsViewable) {
        XSetInputFocus(display, info.info.x11.window, RevertToParent, CurrentTime);
        XFlush(display);
    }
}

}  // namespace plat::driver::sdl
