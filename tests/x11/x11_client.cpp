/*
 * Inspects and steers other programs' windows over a separate Xlib connection. Lookups walk the
 * window tree from the root and compare titles, property readers copy Xlib's memory into standard
 * types and free it, and requests go out as client messages or property changes. The connection in
 * display_ is the only state the methods share; they use it unchecked, so connected() has to be
 * true before any of them is called. XSync is used where the server must have handled a request
 * before the caller goes on, XFlush where sending it is enough.
 */
#include "tests/x11/x11_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace plat::driver::sdl::test {
namespace {

// The header declares the connection as void* and does not include Xlib, which keeps Xlib's
// macros, such as None and Success, out of the files that include it.
Display* as_display(void* display) {
    return static_cast<Display*>(display);
}

// Visits the window and, where `visit` says so, its descendants, in the server's stacking order
// (bottom first). `visit` gives false to leave a window's children out.
template <typename Visit>
void walk(Display* display, Window parent, const Visit& visit) {
    // A window is visited before its children, and children are drawn above their parent, so a
    // later visit means higher on the screen.
    if (!visit(parent)) {
        return;
    }
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Zero means the query failed, for instance because the window has gone; only this branch of
    // the walk ends.
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return;
    }
    for (unsigned i = 0; i < count; ++i) {
        walk(display, children[i], visit);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

// A text property (WM_NAME, WM_ICON_NAME) read as the desktop's tools read it: decoded from its
// encoding (STRING is Latin-1, COMPOUND_TEXT switches character sets) into UTF-8. Nothing when
// the window has no such property or Xlib cannot decode it.
std::optional<X11Client::TextProperty> read_text_property(Display* display, Window window,
                                                          const char* name) {
    XTextProperty property{};
    // Passing False to XInternAtom creates the atom if it is new, so a name that nobody has used
    // simply finds no property.
    if (XGetTextProperty(display, window, &property, XInternAtom(display, name, False)) == 0) {
        return std::nullopt;
    }
    std::optional<X11Client::TextProperty> text;
    char** list = nullptr;
    int count = 0;
    // A positive result is the number of characters that could not be converted, so only a
    // complete conversion is accepted.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) == Success) {
        text = X11Client::TextProperty{};
        char* encoding = XGetAtomName(display, property.encoding);
        text->encoding = encoding != nullptr ? encoding : "";
        XFree(encoding);
        // A text property can hold several strings separated by null bytes; they are joined
        // without a separator, so "a" and "b" give "ab".
        for (int i = 0; i < count; ++i) {
            text->utf8 += list[i];
        }
        XFreeStringList(list);
    }
    // Xlib allocated the value in XGetTextProperty, so it is freed whether or not decoding worked.
    XFree(property.value);
    return text;
}

void search(Display* display, Window parent, const std::string& title,
            std::vector<unsigned long>& found) {
    walk(display, parent, [&](Window window) {
        const auto name = read_text_property(display, window, "WM_NAME");
        // A window without WM_NAME is no match even for an empty title, as `name` is then empty.
        if (name && name->utf8 == title) {
            found.push_back(window);
        }
        // Carries on into every window, matched or not, mapped or not: under a window manager the
        // program's window sits inside a frame.
        return true;
    });
}

// The values of a property of 32-bit items (longs in Xlib's memory), at most 64 of them.
std::vector<unsigned long> longs_of(Display* display, Window window, const char* property,
                                    Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length of 64 counts 32-bit units. When the property has another type than `type`, the
    // call still succeeds but returns no items, so the result is empty, as it is for a missing
    // property.
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False,
                           type, &actual, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit Linux, so
            // reading them as 32-bit integers would give wrong values.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

std::string utf8_title(Display* display, Window window) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // 1024 counts 32-bit units, so at most 4096 bytes of the title are read. A missing property
    // gives an empty string, the same as an empty title.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                           False, XInternAtom(display, "UTF8_STRING", False), &actual, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) {
            title.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return title;
}

void search_shown(Display* display, Window parent, const std::string& title,
                  std::vector<unsigned long>& found) {
    walk(display, parent, [&](Window window) {
        XWindowAttributes attributes{};
        // IsViewable means that the window and all its ancestors are mapped. Nothing below an
        // unmapped window can be viewable, so its whole branch is left out.
        if (XGetWindowAttributes(display, window, &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            return false;
        }
        if (utf8_title(display, window) == title) {
            found.push_back(window);
        }
        return true;
    });
}

// The child of the root window that holds `window` (a window manager's frame, if any).
Window top_level(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    // Climbs until the parent is the root: a window in a frame gives the frame, and one placed
    // directly on the root gives itself. The root has no parent (0) and gives itself too. If a
    // query fails, the last window reached is the answer.
    for (;;) {
        Window root_return = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, window, &root_return, &parent, &children, &count) == 0) {
            return window;
        }
        // Only the parent is needed, but XQueryTree allocates the list of children as well.
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root || parent == 0) {
            return window;
        }
        window = parent;
    }
}

// The test servers' 24-bit TrueColor visual keeps red, green and blue in that order.
std::uint32_t to_argb(unsigned long value) {
    // Drops whatever lies above the low 24 bits and makes the pixel opaque: 0x00123456 becomes
    // 0xFF123456.
    return 0xFF000000u | static_cast<std::uint32_t>(value & 0xFFFFFFu);
}

}  // namespace

// A null name makes Xlib read $DISPLAY. A failed connection leaves display_ null, which
// connected() reports.
X11Client::X11Client() : display_(XOpenDisplay(nullptr)) {}

X11Client::~X11Client() {
    // XCloseDisplay must not be given a null pointer, which is what a failed connection leaves
    // here.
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
    // The walk runs from the bottom of the stack to the top, so the last match is the topmost one.
    return found.back();
}

// Only the part of the window that lies on the screen can be read (XGetImage fails otherwise);
// the rest stays black.
std::optional<plat::draw::Surface> X11Client::grab(unsigned long window) const {
    Display* display = as_display(display_);
    const auto box = bounds(window);
    if (!box || box->width <= 0 || box->height <= 0) {
        return std::nullopt;
    }
    const int screen = DefaultScreen(display);
    // Left, top, right and bottom are in window coordinates. With a screen 1920 wide, a 100 wide
    // window at x = -10 gives columns 10 to 100, and one at x = 1900 gives columns 0 to 20.
    const int left = std::max(0, -box->x);
    const int top = std::max(0, -box->y);
    const int right = std::min(box->width, DisplayWidth(display, screen) - box->x);
    const int bottom = std::min(box->height, DisplayHeight(display, screen) - box->y);
    // The window lies wholly off the screen, so there is nothing to read.
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    XImage* image = XGetImage(display, window, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    // The surface has the window's full size, not that of the visible part, so its coordinates
    // stay those of the window.
    plat::draw::Surface surface(box->width, box->height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The image starts at (left, top) of the window, hence the shift when reading from it.
            surface.at(x, y) = to_argb(XGetPixel(image, x - left, y - top));
        }
    }
    XDestroyImage(image);
    return surface;
}

std::optional<std::uint32_t> X11Client::pixel(unsigned long window, int x, int y) const {
    // Unlike grab, this does not clip: the point has to lie inside the window and on the screen,
    // or the server answers with an error.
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
    // With an empty event mask the server delivers the event to the client that created the
    // window. The method returns once the message is sent, so callers have to wait for the window
    // to close.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void X11Client::request_state(unsigned long window, const std::string& state) const {
    Display* display = as_display(display_);
    constexpr long kAdd = 1;
    constexpr long kFromPager = 2;  // The source indication of tools acting for the user.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kAdd;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, state.c_str(), False));
    // Item 2 stays 0 from the initialisation, which means that no second state is changed by the
    // same message.
    event.xclient.data.l[3] = kFromPager;
    // Sent to the root with the substructure masks because that is where a window manager listens.
    // Without one running the request has no effect, and with one the change comes later, so
    // has_state may have to be polled.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

bool X11Client::has_state(unsigned long window, const std::string& state) const {
    Display* display = as_display(display_);
    const auto states = longs_of(display, window, "_NET_WM_STATE", XA_ATOM);
    // The server gives one atom per name, so comparing atoms is the same as comparing the state
    // names.
    const auto wanted = XInternAtom(display, state.c_str(), False);
    return std::find(states.begin(), states.end(), wanted) != states.end();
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
    // Searches from the highest key code down and stops at the first one without any symbol. 0 can
    // stand for "none found" because X key codes start at 8.
    for (int code = last; code >= first && free_code == 0; --code) {
        bool empty = true;
        for (int i = 0; i < per_code; ++i) {
            // The map holds per_code symbols for each key code, starting at `first`: with first =
            // 8 and per_code = 7, code 10 starts at index 14.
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
    // Both the plain and the shifted position get the symbol, so Shift makes no difference. U+3042
    // becomes 0x1003042. An existing binding is not looked for, so each successful call uses up
    // another key code.
    XChangeKeyboardMapping(d, free_code, 2, symbols, 1);
    // The server has the new mapping before the method returns, so the caller can type the
    // character straight away.
    XSync(d, False);
    return true;
}

void X11Client::set_work_area(int x, int y, int width, int height) const {
    Display* d = as_display(display_);
    const Atom atom = XInternAtom(d, "_NET_WORKAREA", False);
    if (width <= 0 || height <= 0) {
        // With the property gone, work_area() falls back to the whole screen.
        XDeleteProperty(d, DefaultRootWindow(d), atom);
    } else {
        // Format 32 data has to be passed to Xlib as longs, even where a long has 64 bits.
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
    // The property starts with the first icon's width and height, followed by its pixels. Reading
    // two items avoids fetching the image, and if there are more icons only the first one counts.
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
    // The position is relative to the parent window. A window manager may intercept the request
    // and act on it later, so even after XSync the window need not have moved yet.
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

std::vector<unsigned long> X11Client::shown_windows(const std::string& title) const {
    std::vector<unsigned long> found;
    Display* display = as_display(display_);
    search_shown(display, DefaultRootWindow(display), title, found);
    return found;
}

std::optional<X11Client::Bounds> X11Client::bounds(unsigned long window) const {
    Display* display = as_display(display_);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame. Translating the
    // window's own (0, 0) to the root gives the screen position: a window at (4, 24) in a
    // borderless frame at (100, 50) lies at (104, 74).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return Bounds{x, y, attributes.width, attributes.height};
}

X11Client::Bounds X11Client::work_area() const {
    Display* display = as_display(display_);
    const auto values = longs_of(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
    // The property has four values for each desktop, so the first four describe the first desktop.
    // Fewer than four count as no work area.
    if (values.size() >= 4) {
        return Bounds{static_cast<int>(values[0]), static_cast<int>(values[1]),
                      static_cast<int>(values[2]), static_cast<int>(values[3])};
    }
    const int screen = DefaultScreen(display);
    return Bounds{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

unsigned long X11Client::active_window() const {
    Display* display = as_display(display_);
    const auto named =
        longs_of(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (!named.empty()) {
        // A window manager that reports no active window stores 0 here, which is returned without
        // asking for the input focus.
        return named[0];
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // PointerRoot is a focus mode and not a window, so it counts as none.
    return focus == PointerRoot ? 0 : focus;
}

bool X11Client::is_above(unsigned long upper, unsigned long lower) const {
    Display* display = as_display(display_);
    // Stacking order is only defined between siblings, so both windows are first traced up to
    // their ancestors directly below the root.
    const Window upper_top = top_level(display, upper);
    const Window lower_top = top_level(display, lower);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return false;
    }
    int upper_index = -1;
    int lower_index = -1;
    for (unsigned i = 0; i < count; ++i) {
        upper_index = children[i] == upper_top ? static_cast<int>(i) : upper_index;
        lower_index = children[i] == lower_top ? static_cast<int>(i) : lower_index;
    }
    if (children != nullptr) {
        XFree(children);
    }
    // XQueryTree lists the children bottom first, so a higher index is nearer the top: 2 is above
    // 0. An index of -1 means the window was not found and gives false, as do two windows in the
    // same frame, whose indexes are equal.
    return upper_index >= 0 && lower_index >= 0 && upper_index > lower_index;
}

std::optional<X11Client::TextProperty> X11Client::text_property(unsigned long window,
                                                                const std::string& name) const {
    return read_text_property(as_display(display_), window, name.c_str());
}

std::string X11Client::window_class(unsigned long window) const {
    XClassHint hint{};
    if (XGetClassHint(as_display(display_), window, &hint) == 0) {
        return {};
    }
    std::string name = hint.res_class != nullptr ? hint.res_class : "";
    // XGetClassHint allocates both strings, so the unused instance name has to be freed as well;
    // the class was copied beforehand.
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

void X11Client::set_resources(const std::string& text) const {
    Display* display = as_display(display_);
    const Atom resources = XInternAtom(display, "RESOURCE_MANAGER", False);
    if (text.empty()) {
        XDeleteProperty(display, DefaultRootWindow(display), resources);
    } else {
        // Format 8 makes the length a count of bytes. Xlib reads this property when a client
        // connects, so a program has to be started after the call to find the new text through its
        // connection.
        XChangeProperty(display, DefaultRootWindow(display), resources, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    }
    XSync(display, False);
}

void send_message(void* display, unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    XSendEvent(as_display(display), window, False, NoEventMask, &event);
    // XSync waits for the server's reply, so an error such as a bad window reaches the
    // connection's error handler before this returns; XFlush would not wait.
    XSync(as_display(display), False);
}

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 256> buffer{};
    // fgets reads at most 255 characters at a time, so a longer line arrives in pieces that are
    // joined unchanged. The loop lasts until every process holding the pipe has closed it,
    // including any the command left in the background.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    pclose(pipe);
    return output;
}

}  // namespace plat::driver::sdl::test
