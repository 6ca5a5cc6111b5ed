// The X11 lanes: a virtual X server alone, or with openbox. The program's windows are found by
// their names; under a window manager they are reparented into its frames, so positions are
// taken relative to the root window and stacking is compared between top-level ancestors.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/lanes/desktop.h"

namespace lanes {
namespace {

using namespace std::chrono_literals;

// The program's windows come and go while the tests look at them; a window that went away
// between two requests is no failure of the test.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

// Lets the program take and draw what it was sent.
void settle() {
    std::this_thread::sleep_for(300ms);
}

class X11Desktop : public Desktop {
public:
    X11Desktop(Display* display, bool with_wm) : display_(display), with_wm_(with_wm) {}
    ~X11Desktop() override { XCloseDisplay(display_); }

    bool places_windows() const override { return true; }
    bool keeps_alt_space() const override { return with_wm_; }
    bool shows_owner() const override { return true; }

    std::vector<WindowId> windows(const std::string& title) override {
        std::vector<WindowId> found;
        search(DefaultRootWindow(display_), title, found);
        return found;
    }

    std::optional<Box> bounds(WindowId window) override {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) == 0) {
            return std::nullopt;
        }
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return Box{x, y, attributes.width, attributes.height};
    }

    Box work_area() override {
        const auto values = cardinals(DefaultRootWindow(display_), "_NET_WORKAREA");
        if (values.size() >= 4) {
            return Box{static_cast<int>(values[0]), static_cast<int>(values[1]),
                       static_cast<int>(values[2]), static_cast<int>(values[3])};
        }
        const int screen = DefaultScreen(display_);
        return Box{0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
    }

    // Only the part of the window that lies on the screen can be read; the rest stays black.
    std::optional<plat::draw::Surface> grab(WindowId window) override {
        const auto box = bounds(window);
        if (!box || box->width <= 0 || box->height <= 0) {
            return std::nullopt;
        }
        const int screen = DefaultScreen(display_);
        const int left = std::max(0, -box->x);
        const int top = std::max(0, -box->y);
        const int right = std::min(box->width, DisplayWidth(display_, screen) - box->x);
        const int bottom = std::min(box->height, DisplayHeight(display_, screen) - box->y);
        if (right <= left || bottom <= top) {
            return std::nullopt;
        }
        XImage* image = XGetImage(display_, window, left, top, static_cast<unsigned>(right - left),
                                  static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return std::nullopt;
        }
        plat::draw::Surface surface(box->width, box->height);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // The virtual server's 24-bit TrueColor visual keeps red, green and blue in
                // that order.
                surface.at(x, y) =
                    0xFF000000u |
                    static_cast<std::uint32_t>(XGetPixel(image, x - left, y - top) & 0xFFFFFFu);
            }
        }
        XDestroyImage(image);
        return surface;
    }

    std::optional<WindowId> active() override {
        if (with_wm_) {
            const auto values = cardinals(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW");
            if (values.empty() || values[0] == 0) {
                return std::nullopt;
            }
            return values[0];
        }
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        if (focus == None || focus == PointerRoot) {
            return std::nullopt;
        }
        return focus;
    }

    std::optional<WindowId> owner(WindowId window) override {
        Window owner = 0;
        if (XGetTransientForHint(display_, window, &owner) == 0 || owner == 0) {
            return std::nullopt;
        }
        return owner;
    }

    std::string window_class(WindowId window) override {
        XClassHint hint{};
        if (XGetClassHint(display_, window, &hint) == 0) {
            return {};
        }
        std::string name = hint.res_class != nullptr ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        return name;
    }

    // A stacking window manager lays nothing out: every top-level window floats.
    bool floats(WindowId) override { return true; }

    bool above(WindowId upper, WindowId lower) override {
        const Window root = DefaultRootWindow(display_);
        const Window upper_top = top_level(upper);
        const Window lower_top = top_level(lower);
        Window root_return = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, root, &root_return, &parent, &children, &count) == 0) {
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
        return upper_index >= 0 && lower_index >= 0 && upper_index > lower_index;
    }

    void keys(const std::vector<std::string>& chords) override {
        std::string command = "xdotool key --delay 50";
        for (const auto& chord : chords) {
            command += " " + chord;
        }
        run(command);
    }

    void type(const std::string& text) override { run("xdotool type --delay 50 " + text); }

    bool click(WindowId window, int x, int y) override {
        run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
            std::to_string(y) + " click 1");
        return true;
    }

    void request_close(WindowId window) override {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

    bool set_scale(double scale) override {
        const Window root = DefaultRootWindow(display_);
        const Atom resources = XInternAtom(display_, "RESOURCE_MANAGER", False);
        if (scale == 1.0) {
            XDeleteProperty(display_, root, resources);
        } else {
            const std::string text =
                "Xft.dpi:\t" + std::to_string(static_cast<int>(scale * 96)) + "\n";
            XChangeProperty(display_, root, resources, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
        }
        XSync(display_, False);
        return true;
    }

private:
    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
        }
        settle();
    }

    void search(Window parent, const std::string& title, std::vector<WindowId>& found) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, parent, &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            return;
        }
        if (title_of(parent) == title) {
            found.push_back(parent);
        }
        Window root = 0;
        Window up = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, parent, &root, &up, &children, &count) == 0) {
            return;
        }
        for (unsigned i = 0; i < count; ++i) {
            search(children[i], title, found);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }

    // The window's caption in UTF-8 (_NET_WM_NAME); WM_NAME is in Latin-1 or compound text and
    // cannot hold the program's Japanese captions.
    std::string title_of(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0,
                               1024, False, XInternAtom(display_, "UTF8_STRING", False), &type,
                               &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            if (format == 8) {
                title.assign(reinterpret_cast<const char*>(data), count);
            }
            XFree(data);
        }
        return title;
    }

    // The child of the root window that holds `window` (the window manager's frame, if any).
    Window top_level(Window window) {
        const Window root = DefaultRootWindow(display_);
        for (;;) {
            Window root_return = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(display_, window, &root_return, &parent, &children, &count) == 0) {
                return window;
            }
            if (children != nullptr) {
                XFree(children);
            }
            if (parent == root || parent == 0) {
                return window;
            }
            window = parent;
        }
    }

    std::vector<unsigned long> cardinals(Window window, const char* property) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 64,
                               False, AnyPropertyType, &type, &format, &count, &remaining,
                               &data) == Success &&
            data != nullptr) {
            if (format == 32) {
                const auto* longs = reinterpret_cast<const unsigned long*>(data);
                values.assign(longs, longs + count);
            }
            XFree(data);
        }
        return values;
    }

    Display* display_;
    bool with_wm_;
};

}  // namespace

std::unique_ptr<Desktop> open_x11_desktop(bool with_wm) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return nullptr;
    }
    XSetErrorHandler(&ignore_error);
    return std::make_unique<X11Desktop>(display, with_wm);
}

}  // namespace lanes
