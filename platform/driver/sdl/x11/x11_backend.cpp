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

// Whether the window's _NET_WM_STATE, which the window manager writes, holds `state`. The
// property is outside input: only a list of atoms (format 32) counts, and at most the first 32 of
// them are read, more than EWMH defines states.
bool has_state(Display* display, Window window, Atom state) {
    constexpr long kMostStates = 32;
    const Atom property = XInternAtom(display, "_NET_WM_STATE", True);
    if (property == None || state == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, property, 0, kMostStates, False, XA_ATOM, &type,
                           &format, &items, &after, &data) == Success &&
        type == XA_ATOM && format == 32 && data != nullptr) {
        // Xlib hands format-32 items over as longs, whatever their size on the wire.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items && i < static_cast<unsigned long>(kMostStates); ++i) {
            found = found || atoms[i] == state;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

// Asks the window manager to take `state` off the window (an EWMH _NET_WM_STATE request).
void remove_state(Display* display, Window window, Atom state) {
    constexpr long kRemove = 0;
    constexpr long kFromApplication = 1;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = kRemove;
    request.xclient.data.l[1] = static_cast<long>(state);
    request.xclient.data.l[3] = kFromApplication;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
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
    titled(window);
}

void X11Backend::titled(SDL_Window* window) const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // The title SDL keeps is the UTF-8 one it was given. Xlib's standard text style picks STRING
    // or COMPOUND_TEXT as X's conventions for these properties ask; a title Xlib cannot convert
    // keeps what SDL wrote.
    char* title = const_cast<char*>(SDL_GetWindowTitle(window));
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(info.info.x11.display, &title, 1, XStdICCTextStyle,
                                    &property) != Success) {
        return;
    }
    XSetWMName(info.info.x11.display, info.info.x11.window, &property);
    XSetWMIconName(info.info.x11.display, info.info.x11.window, &property);
    XFree(property.value);
    XFlush(info.info.x11.display);
}

void X11Backend::window_event(SDL_Window* window, const SDL_WindowEvent& event) const {
    // A window manager that makes a window full screen moves it (to the screen's corner) or at
    // least exposes it anew; either event is when to look.
    if ((event.event != SDL_WINDOWEVENT_MOVED && event.event != SDL_WINDOWEVENT_EXPOSED) ||
        (SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE) != 0) {
        return;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (has_state(display, info.info.x11.window, fullscreen)) {
        remove_state(display, info.info.x11.window, fullscreen);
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
