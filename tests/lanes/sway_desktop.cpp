// The Wayland lane: a headless sway. Windows come from `swaymsg -t get_tree` (flattened by
// sway_views.py), keys from wtype, clicks from sway's own cursor commands on a seat that a virtual
// pointer (sway_virtual_pointer.cpp) gives a pointer, pixels from grim. The compositor places every
// window itself and its tree does not show which window owns which, so the tests check placement
// and ownership through what sway does with them (an owned dialog floats) instead.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "tests/lanes/desktop.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;

struct View {
    WindowId id = 0;
    bool floating = false;
    bool focused = false;
    bool fullscreen = false;
    Box box;
    std::string app_id;
    std::string title;
};

struct Tree {
    std::vector<View> views;
    Box output;
};

// The key names that wtype knows for the chords the tests use.
const std::map<std::string, std::string>& key_names() {
    static const std::map<std::string, std::string> names{
        {"Tab", "Tab"}, {"Return", "Return"}, {"Escape", "Escape"}, {"F1", "F1"},
        {"F4", "F4"},   {"space", "space"},   {"a", "a"},
    };
    return names;
}

// One wtype argument list for a chord: "alt+space" holds Alt around Space.
std::string wtype_chord(const std::string& chord) {
    std::string modifiers;
    std::string key = chord;
    std::string released;
    for (std::size_t plus = key.find('+'); plus != std::string::npos; plus = key.find('+')) {
        const std::string modifier = key.substr(0, plus);
        modifiers += " -M " + modifier;
        released = " -m " + modifier + released;
        key = key.substr(plus + 1);
    }
    const auto named = key_names().find(key);
    return modifiers + " -k " + (named == key_names().end() ? key : named->second) + released;
}

class SwayDesktop : public Desktop {
public:
    SwayDesktop(std::string views_script, std::string virtual_pointer)
        : views_script_(std::move(views_script)), virtual_pointer_(std::move(virtual_pointer)) {
        hold_pointer();
    }
    ~SwayDesktop() override {
        if (pointer_holder_ != nullptr) {
            pclose(pointer_holder_);  // The holder ends with its standard input.
        }
    }
    SwayDesktop(const SwayDesktop&) = delete;
    SwayDesktop& operator=(const SwayDesktop&) = delete;

    bool places_windows() const override { return false; }
    bool keeps_alt_space() const override { return false; }
    bool shows_owner() const override { return false; }
    // The program's menus are xdg_popups anchored to their owner, from the keyboard as well.
    bool keyboard_menu_is_window() const override { return false; }
    bool enlarges_smaller_scales() const override { return true; }

    std::vector<WindowId> windows(const std::string& title) override {
        std::vector<WindowId> found;
        for (const auto& view : tree().views) {
            if (view.title == title) {
                found.push_back(view.id);
            }
        }
        return found;
    }

    std::optional<Box> bounds(WindowId window) override {
        const auto view = find(window);
        return view ? std::optional<Box>(view->box) : std::nullopt;
    }

    Box work_area() override { return tree().output; }

    std::optional<plat::draw::Surface> grab(WindowId window) override {
        const auto box = bounds(window);
        if (!box || box->width <= 0 || box->height <= 0) {
            return std::nullopt;
        }
        const std::string path = scratch_file();
        if (path.empty()) {
            return std::nullopt;
        }
        const std::string geometry = std::to_string(box->x) + "," + std::to_string(box->y) + " " +
                                     std::to_string(box->width) + "x" + std::to_string(box->height);
        std::optional<plat::draw::Surface> surface;
        if (std::system(("grim -t ppm -g '" + geometry + "' " + path).c_str()) == 0) {
            surface = read_ppm(path);
        }
        std::remove(path.c_str());
        return surface;
    }

    std::optional<WindowId> active() override {
        for (const auto& view : tree().views) {
            if (view.focused) {
                return view.id;
            }
        }
        return std::nullopt;
    }

    std::optional<WindowId> owner(WindowId) override { return std::nullopt; }

    std::string window_class(WindowId window) override {
        const auto view = find(window);
        return view ? view->app_id : std::string();
    }

    bool floats(WindowId window) override {
        const auto view = find(window);
        return view && view->floating;
    }

    // sway draws floating containers above the tiled ones; among the program's windows only
    // floating over tiled, or the focused floating one, can be told apart.
    bool above(WindowId upper, WindowId lower) override {
        const auto top = find(upper);
        const auto bottom = find(lower);
        return top && bottom && top->floating && (!bottom->floating || top->focused);
    }

    // All keys of one step go in one wtype call after a short delay: wtype's virtual keyboard is
    // new for every call, and keys sent before the client has taken its key map are lost. The
    // headless seat has no keyboard of its own, so the keyboard focus goes from every window
    // when wtype's keyboard goes: wtype stays a while after the last key, so that a window that
    // the keys open (a menu) is mapped and takes the focus as it would with a real keyboard.
    void keys(const std::vector<std::string>& chords) override {
        std::string command = "wtype -s 200";
        for (const auto& chord : chords) {
            command += wtype_chord(chord) + " -s 30";
        }
        run(command + " -s " + std::to_string(kLingerMs));
    }

    void type(const std::string& text) override {
        run("wtype -s 200 -d 30 " + text + " -s " + std::to_string(kLingerMs));
    }

    // sway's own cursor commands, on the seat that the held virtual pointer gives a pointer.
    bool click(WindowId window, int x, int y) override {
        return press_and_release(window, x, y, "button1");
    }
    bool middle_click(WindowId window, int x, int y) override {
        return press_and_release(window, x, y, "button2");
    }

    // sway's cursor commands warp the cursor, which a window being moved does not follow: the
    // motion comes from a virtual pointer of its own, as from a mouse.
    bool drag(WindowId window, int x, int y, int dx, int dy) override {
        if (!warp(window, x, y) || !seat_command("cursor press button1")) {
            return false;
        }
        const bool moved = std::system((virtual_pointer_ + " wait 100 move " + std::to_string(dx) +
                                        " " + std::to_string(dy) + " wait 100")
                                           .c_str()) == 0;
        const bool released = seat_command("cursor release button1");
        std::this_thread::sleep_for(300ms);
        return moved && released;
    }

    void request_close(WindowId window) override {
        run("swaymsg -q '[con_id=" + std::to_string(window) + "]' kill");
    }

    // sway's full-screen command, as its key binding sends it; the window may take the state
    // back off.
    bool request_fullscreen(WindowId window) override {
        run("swaymsg -q '[con_id=" + std::to_string(window) + "]' fullscreen enable");
        return true;
    }
    bool fullscreen(WindowId window) override {
        const auto view = find(window);
        return view && view->fullscreen;
    }

    // New windows take the scale of the output they are shown on; sway's headless output has
    // one, whose size in its own units shrinks as the scale grows.
    bool set_scale(double scale) override {
        return std::system(("swaymsg -q output '*' scale " + std::to_string(scale)).c_str()) == 0;
    }
    // The output's scale reaches the running program too (wl_output.scale).
    bool rescale_outputs(double scale) override { return set_scale(scale); }

    bool end_display() override { return kill_compositor(); }

private:
    // How long wtype's keyboard stays after the last key, in milliseconds.
    static constexpr int kLingerMs = 400;

    // Starts the virtual pointer that gives the headless seat its pointer, and waits until
    // sway's seat has the capability: programs started after that bind a wl_pointer.
    void hold_pointer() {
        // Close-on-exec: the programs that the tests start must not hold the pipe open.
        pointer_holder_ = popen((virtual_pointer_ + " hold").c_str(), "we");
        for (int tries = 0; pointer_holder_ != nullptr && tries < 100; ++tries) {
            if (capture("swaymsg -t get_seats").find("\"capabilities\": 0,") == std::string::npos) {
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        std::fprintf(stderr, "sway's seat got no pointer from %s\n", virtual_pointer_.c_str());
    }

    static bool seat_command(const std::string& command) {
        return std::system(("swaymsg -q seat seat0 " + command).c_str()) == 0;
    }

    // Puts the cursor at (x, y) of the window. sway's `cursor set` leaves a coordinate of 0 as
    // it was, so neither may be 0 on the screen.
    bool warp(WindowId window, int x, int y) {
        const auto box = bounds(window);
        if (!box || box->x + x <= 0 || box->y + y <= 0) {
            return false;
        }
        const bool done = seat_command("cursor set " + std::to_string(box->x + x) + " " +
                                       std::to_string(box->y + y));
        std::this_thread::sleep_for(100ms);
        return done;
    }

    bool press_and_release(WindowId window, int x, int y, const std::string& button) {
        if (!warp(window, x, y)) {
            return false;
        }
        const bool done =
            seat_command("cursor press " + button) && seat_command("cursor release " + button);
        std::this_thread::sleep_for(300ms);  // Let the program take and draw the click.
        return done;
    }

    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
        }
        std::this_thread::sleep_for(300ms);  // Let the program take and draw the input.
    }

    Tree tree() const {
        Tree result;
        std::istringstream lines(capture("swaymsg -t get_tree | python3 " + views_script_));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string first;
            std::getline(fields, first, '\t');
            if (first == "output") {
                fields >> result.output.x >> result.output.y >> result.output.width >>
                    result.output.height;
                continue;
            }
            View view;
            view.id = std::stoull(first);
            int floating = 0;
            int focused = 0;
            int fullscreen = 0;
            fields >> floating >> focused >> fullscreen >> view.box.x >> view.box.y >>
                view.box.width >> view.box.height;
            fields.ignore(1);
            std::getline(fields, view.app_id, '\t');
            std::getline(fields, view.title);
            view.floating = floating != 0;
            view.focused = focused != 0;
            view.fullscreen = fullscreen != 0;
            result.views.push_back(view);
        }
        return result;
    }

    std::optional<View> find(WindowId window) const {
        for (const auto& view : tree().views) {
            if (view.id == window) {
                return view;
            }
        }
        return std::nullopt;
    }

    std::string views_script_;
    std::string virtual_pointer_;
    FILE* pointer_holder_ = nullptr;
};

}  // namespace

std::unique_ptr<Desktop> open_sway_desktop(const std::string& views_script,
                                           const std::string& virtual_pointer) {
    if (capture("swaymsg -t get_version").empty()) {
        return nullptr;
    }
    return std::make_unique<SwayDesktop>(views_script, virtual_pointer);
}

}  // namespace quorvane::test
