#include "tests/x11/x11_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdio>

namespace x11test {
namespace {

Display* as_display(void* display) {
    return static_cast<Display*>(display);
}

void search(Display* display, Window parent, const std::string& title,
            std::vector<unsigned long>& found) {
    char* name = nullptr;
    if (XFetchName(display, parent, &name) != 0 && name != nullptr) {
        if (title == name) {
            found.push_back(parent);
        }
        XFree(name);
    }
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        search(display, children[i], title, found);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

// The test servers' 24-bit TrueColor visual keeps red, green and blue in that order.
std::uint32_t to_argb(unsigned long value) {
    return 0xFF000000u | static_cast<std::uint32_t>(value & 0xFFFFFFu);
}

}  // namespace

X11Client::X11Client() : display_(XOpenDisplay(nullptr)) {}

X11Client::~X11Client() {
    if (display_ != nullptr) {
        XCloseDisplay(as_display(display_));
    }
}

std::vector<unsigned long> X11Client::find_windows(const std::string& title) const {
    std::vector<unsigned long> found;
    Display* display = as_display(display_);
    search(display, DefaultRootWindow(display), title, found);
    return found;
}

std::optional<unsigned long> X11Client::find_window(const std::string& title) const {
    const std::vector<unsigned long> found = find_windows(title);
    if (found.empty()) {
        return std::nullopt;
    }
    return found.back();
}

std::optional<plat::draw::Surface> X11Client::grab(unsigned long window) const {
    Display* display = as_display(display_);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.width <= 0 ||
        attributes.height <= 0) {
        return std::nullopt;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    plat::draw::Surface surface(attributes.width, attributes.height);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            surface.at(x, y) = to_argb(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return surface;
}

std::optional<std::uint32_t> X11Client::pixel(unsigned long window, int x, int y) const {
    XImage* image = XGetImage(as_display(display_), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return to_argb(value);
}

void X11Client::request_close(unsigned long window) const {
    Display* display = as_display(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool X11Client::bind_character(char32_t character) const {
    Display* d = as_display(display_);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(d, &first, &last);
    int per_code = 0;
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(first), last - first + 1, &per_code);
    if (map == nullptr) {
        return false;
    }
    int free_code = 0;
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

void X11Client::set_work_area(int x, int y, int width, int height) const {
    Display* d = as_display(display_);
    const Atom atom = XInternAtom(d, "_NET_WORKAREA", False);
    if (width <= 0 || height <= 0) {
        XDeleteProperty(d, DefaultRootWindow(d), atom);
    } else {
        long area[4] = {x, y, width, height};
        XChangeProperty(d, DefaultRootWindow(d), atom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(area), 4);
    }
    XSync(d, False);
}

int X11Client::icon_width(unsigned long window) const {
    Display* d = as_display(display_);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(d, "_NET_WM_ICON", False);
    if (XGetWindowProperty(d, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) != Success ||
        data == nullptr) {
        return 0;
    }
    const int width = items >= 1 ? static_cast<int>(reinterpret_cast<long*>(data)[0]) : 0;
    XFree(data);
    return width;
}

void X11Client::move(unsigned long window, int x, int y) const {
    XMoveWindow(as_display(display_), window, x, y);
    XSync(as_display(display_), False);
}

unsigned long X11Client::transient_for(unsigned long window) const {
    Window owner = None;
    if (XGetTransientForHint(as_display(display_), window, &owner) == 0) {
        return 0;
    }
    return owner;
}

void send_message(void* display, unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    XSendEvent(as_display(display), window, False, NoEventMask, &event);
    XSync(as_display(display), False);
}

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    pclose(pipe);
    return output;
}

}  // namespace x11test
