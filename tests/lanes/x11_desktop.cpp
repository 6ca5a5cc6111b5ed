// The X11 lanes: a virtual X server alone, or with openbox. The program's windows are seen
// through the tests' shared X client; keys and clicks go through xdotool, as from a keyboard and
// a mouse.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/lanes/desktop.h"
#include "tests/x11/x11_client.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;

// The program's windows come and go while the tests look at them; a window that went away
// between two requests is no failure of the test. (Xlib's handler is one per process: this test
// program has no other use for it.)
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

Box to_box(const plat::driver::sdl::test::X11Client::Bounds& b) {
    return Box{b.x, b.y, b.width, b.height};
}

class X11Desktop : public Desktop {
public:
    explicit X11Desktop(bool with_wm) : with_wm_(with_wm) {}

    bool connected() const { return x11_.connected(); }

    bool places_windows() const override { return true; }
    bool keeps_alt_space() const override { return with_wm_; }
    bool shows_owner() const override { return true; }
    bool keyboard_menu_is_window() const override { return false; }
    bool enlarges_smaller_scales() const override { return false; }

    std::vector<WindowId> windows(const std::string& title) override {
        const auto found = x11_.shown_windows(title);
        return std::vector<WindowId>(found.begin(), found.end());
    }

    std::optional<Box> bounds(WindowId window) override {
        const auto box = x11_.bounds(window);
        return box ? std::optional<Box>(to_box(*box)) : std::nullopt;
    }

    Box work_area() override { return to_box(x11_.work_area()); }

    std::optional<plat::draw::Surface> grab(WindowId window) override { return x11_.grab(window); }

    std::optional<WindowId> active() override {
        const unsigned long window = x11_.active_window();
        return window != 0 ? std::optional<WindowId>(window) : std::nullopt;
    }

    std::optional<WindowId> owner(WindowId window) override {
        const unsigned long owner = x11_.transient_for(window);
        return owner != 0 ? std::optional<WindowId>(owner) : std::nullopt;
    }

    std::string window_class(WindowId window) override { return x11_.window_class(window); }

    // A stacking window manager lays nothing out: every top-level window floats.
    bool floats(WindowId) override { return true; }

    bool above(WindowId upper, WindowId lower) override { return x11_.is_above(upper, lower); }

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

    // A caption drag is the window manager's move (_NET_WM_MOVERESIZE); on a bare X server the
    // program moves the window itself. The pointer goes half the way, then the rest, as a hand
    // moves it; the motion is relative to the screen, since the window moves under the pointer.
    bool drag(WindowId window, int x, int y, int dx, int dy) override {
        run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
            std::to_string(y) + " sleep 0.1 mousedown 1 sleep 0.1 mousemove_relative -- " +
            std::to_string(dx / 2) + " " + std::to_string(dy / 2) +
            " sleep 0.1 mousemove_relative -- " + std::to_string(dx - dx / 2) + " " +
            std::to_string(dy - dy / 2) + " sleep 0.1 mouseup 1");
        return true;
    }

    // openbox and xfwm4 move a window dragged with Alt held; a bare X server has nobody to.
    bool alt_drag(WindowId window, int x, int y, int dx, int dy) override {
        if (!with_wm_) {
            return false;
        }
        run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
            std::to_string(y) +
            " keydown alt sleep 0.1 mousedown 1 sleep 0.1 mousemove_relative -- " +
            std::to_string(dx / 2) + " " + std::to_string(dy / 2) +
            " sleep 0.1 mousemove_relative -- " + std::to_string(dx - dx / 2) + " " +
            std::to_string(dy - dy / 2) + " sleep 0.1 mouseup 1 keyup alt");
        return true;
    }

    bool move_pointer(int dx, int dy) override {
        run("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
        return true;
    }

    bool move_window(WindowId window, int x, int y) override {
        run("xdotool windowmove " + std::to_string(window) + " " + std::to_string(x) + " " +
            std::to_string(y));
        return true;
    }

    std::optional<std::string> icon_name(WindowId window) override {
        const auto name = x11_.text_property(window, "_NET_WM_ICON_NAME");
        return name ? name->utf8 : std::string();
    }

    void request_close(WindowId window) override { x11_.request_close(window); }

    // Without a window manager nobody acts on the request, which is then a request refused.
    bool request_fullscreen(WindowId window) override {
        x11_.request_state(window, kFullscreen);
        return true;
    }
    bool fullscreen(WindowId window) override { return x11_.has_state(window, kFullscreen); }

    bool set_scale(double scale) override {
        x11_.set_resources(scale == 1.0 ? std::string()
                                        : "Xft.dpi:\t" +
                                              std::to_string(static_cast<int>(scale * 96)) + "\n");
        return true;
    }

private:
    static constexpr const char* kFullscreen = "_NET_WM_STATE_FULLSCREEN";

    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
        }
        std::this_thread::sleep_for(300ms);  // Let the program take and draw the input.
    }

    plat::driver::sdl::test::X11Client x11_;
    bool with_wm_;
};

}  // namespace

std::unique_ptr<Desktop> open_x11_desktop(bool with_wm) {
    auto desktop = std::make_unique<X11Desktop>(with_wm);
    if (!desktop->connected()) {
        return nullptr;
    }
    XSetErrorHandler(&ignore_error);
    return desktop;
}

}  // namespace quorvane::test
