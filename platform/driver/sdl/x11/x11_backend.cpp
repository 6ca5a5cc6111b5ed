#include "platform/driver/sdl/x11/x11_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <optional>
#include <utility>

#include "platform/draw/display_scale.h"
#include "platform/driver/sdl/x11/x11_desktop_scale.h"
#include "platform/driver/sdl/x11/x11_error_policy.h"
#include "platform/driver/sdl/x11/x11_pointer.h"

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

// The X display and window behind an SDL window, where SDL runs on X11.
struct XWindowRef {
    Display* display = nullptr;
    Window window = None;
};

std::optional<XWindowRef> x_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return XWindowRef{info.info.x11.display, info.info.x11.window};
}

// Whether the running window manager lists `name` in _NET_SUPPORTED. The property is outside
// input: only a list of atoms (format 32) counts, and at most its first kMostAtoms are read, more
// than EWMH and its extensions define.
bool window_manager_supports(Display* display, const char* name) {
    constexpr long kMostAtoms = 1024;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom wanted = XInternAtom(display, name, True);
    if (supported == None || wanted == None || !window_manager_runs(display)) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, kMostAtoms, False,
                           XA_ATOM, &type, &format, &items, &after, &data) == Success &&
        type == XA_ATOM && format == 32 && data != nullptr) {
        // Xlib hands format-32 items over as longs, whatever their size on the wire.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < items && i < static_cast<unsigned long>(kMostAtoms); ++i) {
            found = found || atoms[i] == wanted;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

// Whether the first mouse button is held now, as the server knows it.
bool button_one_held(Display* display) {
    Window root = None;
    Window child = None;
    int root_x = 0;
    int root_y = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x,
                         &y, &mask) != 0 &&
           (mask & Button1Mask) != 0;
}

// The kinds of _NET_WM_MOVERESIZE request this program sends (EWMH).
enum class MoveResize : long { Move = 8, MoveKeyboard = 10, Cancel = 11 };

// Asks the window manager to move the window, or to stop: an EWMH _NET_WM_MOVERESIZE request
// from a normal application (source indication 1). `at` is the pointer's place in root
// coordinates where the move starts; `button` the one held (0 for a keyboard move or a cancel).
void request_move(Display* display, Window window, MoveResize kind, SDL_Point at, int button) {
    constexpr long kFromApplication = 1;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = at.x;
    request.xclient.data.l[1] = at.y;
    request.xclient.data.l[2] = static_cast<long>(kind);
    request.xclient.data.l[3] = button;
    request.xclient.data.l[4] = kFromApplication;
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
    settings_ = X11SettingsWatcher::start([] {
        // SDL_PushEvent is safe on any thread and ends the driver's wait.
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        event.user.code = kSettingsChangedCode;
        SDL_PushEvent(&event);
    });
}

X11Backend::~X11Backend() {
    // The watcher's thread pushes SDL events: it ends before SDL does.
    settings_.reset();
    if (cursor_ != nullptr) {
        SDL_FreeCursor(cursor_);
    }
}

DesktopSettings X11Backend::desktop_settings(const DesktopSettings& own) const {
    return settings_ ? settings_->over(own) : own;
}

void X11Backend::set_pointer_style(int pixels, const std::string& theme) {
    SDL_Cursor* cursor = load_theme_arrow(pixels, theme);
    if (cursor == nullptr) {
        return;
    }
    SDL_SetCursor(cursor);
    if (cursor_ != nullptr) {
        SDL_FreeCursor(cursor_);
    }
    cursor_ = cursor;
}

void X11Backend::observe(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) {
        return;
    }
    XEvent event = message.msg.x11.event;
    if (handed_drag_ != 0 && event.xany.window == handed_drag_) {
        if (event.type == ButtonRelease) {
            // The release came before the window manager took the pointer: it would otherwise
            // keep moving the window after the button is up, until the next click.
            request_move(event.xany.display, handed_drag_, MoveResize::Cancel, {0, 0}, 0);
            handed_drag_ = 0;
        } else if (event.type == LeaveNotify && event.xcrossing.mode == NotifyGrab) {
            handed_drag_ = 0;  // The window manager holds the pointer: the release is its own.
        }
    }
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
    // SDL writes _NET_WM_NAME in UTF-8 but not the icon's name beside it.
    XChangeProperty(info.info.x11.display, info.info.x11.window,
                    XInternAtom(info.info.x11.display, "_NET_WM_ICON_NAME", False),
                    XInternAtom(info.info.x11.display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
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

bool X11Backend::configures(const SDL_SysWMmsg& message, SDL_Window* window) const {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ConfigureNotify) {
        return false;
    }
    const auto x = x_window_of(window);
    return x && message.msg.x11.event.xconfigure.window == x->window;
}

std::optional<SDL_Point> X11Backend::screen_position(SDL_Window* window) const {
    const auto x = x_window_of(window);
    if (!x) {
        return std::nullopt;
    }
    int root_x = 0;
    int root_y = 0;
    Window child = None;
    if (XTranslateCoordinates(x->display, x->window, DefaultRootWindow(x->display), 0, 0, &root_x,
                              &root_y, &child) == 0) {
        return std::nullopt;
    }
    return SDL_Point{root_x, root_y};
}

bool X11Backend::hands_caption_drag(SDL_Window* window) const {
    const auto x = x_window_of(window);
    return x && button_one_held(x->display) &&
           window_manager_supports(x->display, "_NET_WM_MOVERESIZE");
}

void X11Backend::caption_drag_handed(SDL_Window* window) {
    const auto x = x_window_of(window);
    if (!x) {
        return;
    }
    if (button_one_held(x->display)) {
        handed_drag_ = x->window;
        return;
    }
    request_move(x->display, x->window, MoveResize::Cancel, {0, 0}, 0);
    handed_drag_ = 0;
}

bool X11Backend::begin_keyboard_move(SDL_Window* window) const {
    const auto x = x_window_of(window);
    if (!x || !window_manager_supports(x->display, "_NET_WM_MOVERESIZE")) {
        return false;
    }
    // The window manager starts with the pointer over the window's middle.
    SDL_Point at = screen_position(window).value_or(SDL_Point{0, 0});
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    at.x += width / 2;
    at.y += height / 2;
    request_move(x->display, x->window, MoveResize::MoveKeyboard, at, 0);
    return true;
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
