// The GNOME lane: a headless mutter without GNOME Shell. mutter alone offers no interface that
// lists windows or reads their pixels without PipeWire; it does offer a keyboard and a pointer
// that moves by steps (its remote-desktop interface). The windows therefore come from the
// program's own protocol log (what it showed mutter: toplevels, titles, owners, buffers, the
// keyboard focus that mutter gave it, where the pointer is on a window), and the fee from the
// program's accessibility bridge, as a screen reader reads it.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <thread>

#include "tests/lanes/desktop.h"
#include "tests/lanes/keys.h"
#include "tests/lanes/mutter_input.h"
#include "tests/lanes/wayland_log_view.h"

namespace quorvane::test {
namespace {

using namespace std::chrono_literals;

class GnomeDesktop : public Desktop {
public:
    GnomeDesktop(std::string program_stderr, std::string labels_script)
        : view_(std::move(program_stderr)), labels_script_(std::move(labels_script)) {}

    bool ready() const { return input_.ready(); }

    bool places_windows() const override { return false; }
    // mutter binds Alt+Space to its own window menu (org.gnome.desktop.wm.keybindings'
    // activate-window-menu), even with no shell to show it.
    bool keeps_alt_space() const override { return true; }
    bool shows_owner() const override { return true; }
    // The program's menu is an xdg_popup or an undecorated window of its own, as its display
    // driver makes it; the log says which.
    // The program's Wayland driver makes every menu an xdg_popup of its owner.
    bool keyboard_menu_is_window() const override { return false; }
    bool enlarges_smaller_scales() const override { return true; }
    bool shows_positions() const override { return false; }
    bool shows_stacking() const override { return false; }
    bool grabs_pixels() const override { return false; }
    bool centres_modal_dialogs() const override { return true; }

    std::vector<WindowId> windows(const std::string& title) override {
        return view_.windows(title);
    }

    // mutter tells no client where a window is: the size is the program's, at the origin.
    std::optional<Box> bounds(WindowId window) override {
        const auto size = view_.logical_size(window);
        return size ? std::optional<Box>(Box{0, 0, size->width, size->height}) : std::nullopt;
    }

    Box work_area() override { return view_.first_output(); }

    std::optional<plat::draw::Surface> grab(WindowId) override { return std::nullopt; }

    bool presented(WindowId window) override { return view_.presented(window); }

    std::optional<std::string> fee_text() override {
        std::istringstream labels(capture("/usr/bin/python3 " + labels_script_));
        for (std::string label; std::getline(labels, label);) {
            if (label == kFeePlaceholder || label.ends_with(kYen)) {
                return label;
            }
        }
        return std::nullopt;
    }

    std::optional<WindowId> active() override { return view_.keyboard_focus(); }

    std::optional<WindowId> owner(WindowId window) override { return view_.owner(window); }

    std::string window_class(WindowId window) override { return view_.app_id(window); }

    // mutter is a stacking window manager: it lays nothing out.
    bool floats(WindowId) override { return true; }

    bool above(WindowId, WindowId) override { return false; }

    void keys(const std::vector<std::string>& chords) override {
        for (const auto& chord : chords) {
            const auto steps = chord_steps(chord);
            if (!steps || !input_.send(*steps)) {
                std::fprintf(stderr, "cannot press %s\n", chord.c_str());
            }
            std::this_thread::sleep_for(30ms);
        }
        std::this_thread::sleep_for(300ms);  // Let the program take and draw the input.
    }

    void type(const std::string& text) override {
        const auto steps = text_steps(text);
        if (!steps || !input_.send(*steps)) {
            std::fprintf(stderr, "cannot type %s\n", text.c_str());
        }
        std::this_thread::sleep_for(300ms);
    }

    bool click(WindowId window, int x, int y) override { return press_at(window, x, y, false); }

    bool tap(WindowId window, int x, int y) override { return press_at(window, x, y, true); }

    // mutter says nowhere where a window is, and its pointer moves only by steps (of a few dozen
    // pixels: longer ones are lost). The pointer goes to the monitors' corner (mutter keeps it on
    // them), then down the work area's diagonal until the program's log shows it on the window,
    // which tells where on the window it is; from there it steps to (x, y), and clicks, or taps
    // (`tap`). A pointer that the log shows at (x, y) on the window already stays there.
    bool press_at(WindowId window, int x, int y, bool tap) {
        const auto record = view_.logged(window);
        const bool there = record && record->pointer &&
                           std::abs(record->pointer->first - x) < 1.0 &&
                           std::abs(record->pointer->second - y) < 1.0;
        if (!there && !walk_to(window, x, y)) {
            return false;
        }
        if (tap) {
            input_.left_tap();
        } else {
            input_.left_button(true);
            input_.left_button(false);
        }
        std::this_thread::sleep_for(300ms);
        return true;
    }

    bool walk_to(WindowId window, int x, int y) {
        if (!move_in_steps(-kFar, -kFar)) {
            return false;
        }
        const Box area = work_area();
        std::optional<std::pair<double, double>> at;
        for (int step = 0; step < kDiagonalSteps && !at; ++step) {
            input_.move_by(static_cast<double>(area.width) / kDiagonalSteps,
                           static_cast<double>(area.height) / kDiagonalSteps);
            std::this_thread::sleep_for(20ms);
            const auto record = view_.logged(window);
            at = record ? record->pointer : std::nullopt;
        }
        if (!at) {
            std::fprintf(stderr, "the pointer found no window %llu on the diagonal\n",
                         static_cast<unsigned long long>(window));
            return false;
        }
        move_in_steps(x - at->first, y - at->second);
        std::this_thread::sleep_for(100ms);
        return true;
    }

    // mutter's own binding for closing the focused window (org.gnome.desktop.wm.keybindings'
    // close), which sends it xdg_toplevel.close as the title bar's close button would.
    void request_close(WindowId) override { keys({"alt+F4"}); }

    bool set_scale(double) override { return false; }

    bool end_display() override { return kill_compositor(); }
    // mutter alone has no interface through which a client asks for full screen.
    bool request_fullscreen(WindowId) override { return false; }
    bool fullscreen(WindowId) override { return false; }

    std::optional<LoggedWindow> logged_popup() override { return view_.shown_popup(); }

    std::optional<LoggedWindow> logged(WindowId window) override { return view_.logged(window); }

private:
    // Farther than any monitor layout of the lanes reaches.
    static constexpr double kFar = 4096.0;
    // The longest pointer step that mutter takes whole, in logical pixels.
    static constexpr double kLongestStep = 32.0;
    static constexpr int kDiagonalSteps = 64;

    bool move_in_steps(double dx, double dy) {
        const int steps = std::max(
            1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / kLongestStep)));
        for (int step = 0; step < steps; ++step) {
            if (!input_.move_by(dx / steps, dy / steps)) {
                return false;
            }
        }
        return true;
    }

    static constexpr const char* kFeePlaceholder = "料金";
    static constexpr const char* kYen = "円";

    WaylandLogView view_;
    MutterInput input_;
    std::string labels_script_;
};

}  // namespace

std::unique_ptr<Desktop> open_gnome_desktop(const std::string& program_stderr) {
    auto desktop = std::make_unique<GnomeDesktop>(program_stderr, ATSPI_LABELS_SCRIPT);
    if (!desktop->ready()) {
        return nullptr;
    }
    return desktop;
}

}  // namespace quorvane::test
