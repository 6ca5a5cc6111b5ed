/*
 * Works as an X client over one Xlib connection, opened by the constructor and closed by the
 * destructor. connected() must be true before any other method is called, because they pass the
 * display to Xlib without a null test. Window ids from find_windows() are the ones that grab() and
 * request_close() take.
 */
#include "tests/e2e/x11_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {
namespace {

Display* as_display(void* display) {
    return static_cast<Display*>(display);
}

// Depth first: a window is tested before its children, and siblings follow in XQueryTree's
// bottom-to-top order. The name must match exactly.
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
    // A failed query ends this branch only; matches already in `found` stay.
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        search(display, children[i], title, found);
    }
    // The list is null for a childless window, otherwise ours to free.
    if (children != nullptr) {
        XFree(children);
    }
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
    // The mask keeps the low 24 bits and the OR makes the pixel opaque: 0x00336699 becomes
    // 0xFF336699.
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            // The test server's 24-bit TrueColor visual keeps red, green and blue in that order.
            surface.at(x, y) =
                0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    return surface;
}

void X11Client::request_close(unsigned long window) const {
    Display* display = as_display(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes Xlib read `data.l`, whose items are longs even where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events it selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; without the flush it could stay in the buffer.
    XFlush(display);
}

}  // namespace e2e
