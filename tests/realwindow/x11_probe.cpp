/*
 * Looks at and acts on X windows over a display connection, mostly the probe's own, plus two
 * helpers for SDL's connection and one for shell commands. Except for connected(), the probe's
 * methods need an open display, so callers check that first. Requests are buffered by Xlib, so the
 * methods that change something end with XFlush or XSync; otherwise the change could sit unsent
 * while the test looks for its effect.
 */
#include "tests/realwindow/x11_probe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>
#include <cstring>

namespace realwindow {
namespace {

Display* dpy(void* d) {
    return static_cast<Display*>(d);
}

// Searches depth first and tests a window before its children, so an outer window wins over an
// inner one of the same name. The name must match exactly.
std::optional<unsigned long> search(Display* display, Window parent, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, parent, &name) != 0 && name != nullptr) {
        const bool match = title == name;
        XFree(name);
        if (match) {
            return parent;
        }
    }
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        // A window can vanish during the walk; a failed query counts as no match in this branch.
        return std::nullopt;
    }
    std::optional<unsigned long> found;
    // Stops at the first match, and the list is still freed below on that path.
    for (unsigned i = 0; i < count && !found; ++i) {
        found = search(display, children[i], title);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

}  // namespace

X11Probe::X11Probe() : display_(XOpenDisplay(nullptr)) {}

X11Probe::~X11Probe() {
    if (display_ != nullptr) {
        XCloseDisplay(dpy(display_));
    }
}

std::optional<unsigned long> X11Probe::find_window(const std::string& title) const {
    return search(dpy(display_), DefaultRootWindow(dpy(display_)), title);
}

std::optional<std::uint32_t> X11Probe::pixel(unsigned long window, int x, int y) const {
    XImage* image = XGetImage(dpy(display_), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The 24-bit TrueColor visual of the test server: red, green and blue in that order.
    return 0xFF000000u | static_cast<std::uint32_t>(value & 0xFFFFFFu);
}

void X11Probe::request_close(unsigned long window) const {
    Display* d = dpy(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    // Format 32 means the data is passed as longs, whatever the size of a long.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &event);
    XFlush(d);
}

bool X11Probe::bind_character(char32_t character) const {
    Display* d = dpy(display_);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(d, &first, &last);
    int per_code = 0;
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(first), last - first + 1, &per_code);
    if (map == nullptr) {
        return false;
    }
    int free_code = 0;
    // Searches from the highest key code down for one whose symbols are all empty. The map holds
    // per_code entries for each code, starting at `first`, so code first + 2 begins at index 2 *
    // per_code.
    for (int code = last; code >= first && free_code == 0; --code) {
        bool empty = true;
        for (int i = 0; i < per_code; ++i) {
            empty = empty && map[(code - first) * per_code + i] == NoSymbol;
        }
        free_code = empty ? code : 0;
    }
    XFree(map);
    if (free_code == 0) {
        return false;
    }
    // Unicode characters have the key symbols 0x1000000 + code point.
    KeySym symbols[2] = {0x1000000 + character, 0x1000000 + character};
    XChangeKeyboardMapping(d, free_code, 2, symbols, 1);
    XSync(d, False);
    return true;
}

void X11Probe::set_work_area(int x, int y, int width, int height) const {
    Display* d = dpy(display_);
    const Atom atom = XInternAtom(d, "_NET_WORKAREA", False);
    if (width <= 0 || height <= 0) {
        XDeleteProperty(d, DefaultRootWindow(d), atom);
    } else {
        // Xlib reads format 32 properties as an array of long, even where a long has 64 bits, so
        // an array of 32-bit integers would be misread.
        long area[4] = {x, y, width, height};
        XChangeProperty(d, DefaultRootWindow(d), atom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(area), 4);
    }
    XSync(d, False);
}

int X11Probe::icon_width(unsigned long window) const {
    Display* d = dpy(display_);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(d, "_NET_WM_ICON", False);
    // Asks for two 32-bit items only, because the property begins with the width and height and
    // the pixels are not needed.
    if (XGetWindowProperty(d, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) != Success ||
        data == nullptr) {
        return 0;
    }
    // A missing property succeeds with no items, which gives width 0.
    const int width = items >= 1 ? static_cast<int>(reinterpret_cast<long*>(data)[0]) : 0;
    XFree(data);
    return width;
}

std::optional<NativeX11> native_x11(std::uint32_t sdl_window_id) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the call, so that it knows the layout of the
    // structure.
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetWindowFromID(sdl_window_id);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return NativeX11{info.info.x11.display, info.info.x11.window};
}

void send_message(void* display, unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    // The message type stays 0, since only the delivery matters here, not the content.
    XSendEvent(dpy(display), window, False, NoEventMask, &event);
    XSync(dpy(display), False);
}

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 256> buffer{};
    // A line longer than the buffer arrives in several pieces, which are joined again here.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    pclose(pipe);
    return output;
}

}  // namespace realwindow
