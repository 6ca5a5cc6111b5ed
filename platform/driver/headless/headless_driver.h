#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/result.h"
#include "platform/base/scale_step.h"
#include "platform/driver/driver.h"

namespace plat::driver::headless {

// A display in memory: a fixed screen with a work area, top-level windows placed on it, synthetic
// keyboard, text and mouse input, an in-memory clipboard and primary selection, and a picture of
// the screen as the window core last presented it. Tests and the automation runner use it; it never
// touches a real display.
//
// Its clock is virtual: it starts at 0 and moves only through advance(), so nothing that runs on
// it depends on real time. Waiting costs nothing: wait_event blocks on a condition variable until
// input is injected (from any thread) or the clock is advanced past the timeout. When nothing is
// queued and an idle hook is set, the hook runs instead, once per wait (on the waiting thread): it
// may inject input, which wait_event then returns, or act on the program directly, in which case
// wait_event returns nothing so that the program looks at its own queue first. When the hook
// returns false it is spent, and from then on an empty queue gives a Quit event: the session is
// over.
//
// Minimised windows are not drawn on the screen picture (they are on the "task bar", which the
// picture does not show); their images are kept and shown again on restore.
//
// With Config::relates_owners it stacks windows as a window manager that knows owners does:
// raising a window puts the windows it owns (WindowSpec::owner) above it, and theirs above them.
// Without it, raising a window puts that window alone on top, over its owned windows.
class HeadlessDriver final : public Driver {
public:
    struct Config {
        PixelRect screen{0, 0, 1024, 768};
        PixelRect work_area{0, 0, 1024, 728};  // The screen less a task bar at the bottom.
        // The capabilities it reports; a test turns them off to see the window core do without.
        bool places_windows = true;
        bool popup_windows = true;
        bool relates_owners = true;
        // A window manager that runs keyboard moves of its own (begin_keyboard_move). Off by
        // default: the display in memory has no window manager, and the core moves windows itself.
        bool keyboard_moves = false;
        // A primary selection kept in the process, which a test sets as another program would.
        bool primary_selection = true;
        // Window sizes shown exactly at a fractional scale are whole numbers of logical units,
        // as on a Wayland compositor that shows them through a viewport (size_step); off: every
        // size is.
        bool whole_logical_sizes = false;
        // The desktop's settings it reports from the start, as a desktop that publishes them
        // would; the defaults are those of a desktop that publishes none.
        DesktopSettings settings{};
    };

    // Per window, what the driver knows.
    struct WindowState {
        PixelRect bounds;
        PixelRect created_at;    // The bounds it was created with.
        int moves = 0;           // How often set_bounds changed its bounds.
        int keyboard_moves = 0;  // How often begin_keyboard_move handed it a keyboard move.
        std::string title;
        WindowRole role = WindowRole::Normal;
        // WindowSpec::owner, recorded whether or not the driver relates owners; 0 when that was
        // none of its live windows. A window's owner was made before it (a smaller number), so
        // the relation has no cycles.
        NativeWindow owner = 0;
        bool visible = false;
        bool minimized = false;
        draw::Surface image;  // As last presented; empty before the first present.
        draw::Surface icon;
        PixelRect drag_area;
        double scale = 1.0;  // The scale it is shown at: its creation's, then change_scale's.
    };

    HeadlessDriver();
    explicit HeadlessDriver(Config config);

    Result<NativeWindow> create_window(const WindowSpec& wanted) override;
    PixelRect screen_bounds() const override { return config_.screen; }
    PixelRect work_area(PixelRect near) const override;
    void destroy_window(NativeWindow window) override;
    void set_bounds(NativeWindow window, PixelRect bounds) override;
    void show(NativeWindow window, Visibility visibility) override;
    void minimize(NativeWindow window) override;
    void restore(NativeWindow window) override;
    void raise_and_focus(NativeWindow window) override;
    void raise(NativeWindow window) override;
    void set_title(NativeWindow window, const std::string& utf8) override;
    void set_icon(NativeWindow window, const draw::Surface& image) override;
    void set_drag_area(NativeWindow window, PixelRect caption) override;
    void present(NativeWindow window, const draw::Surface& image) override;
    std::optional<Event> wait_event(std::optional<std::chrono::milliseconds> timeout) override;
    std::optional<Event> poll_event() override;
    bool places_windows() const override { return config_.places_windows; }
    bool has_popup_windows() const override { return config_.popup_windows; }
    bool relates_owners() const override { return config_.relates_owners; }
    // Records the request; true with Config::keyboard_moves. The display's keyboard move itself is
    // not simulated: a test moves the window with move_by_desktop.
    bool begin_keyboard_move(NativeWindow window) override;
    int size_step(double scale) const override {
        return config_.whole_logical_sizes ? whole_pixel_step(scale) : 1;
    }
    std::string primary_selection_text() const override;
    void set_primary_selection_text(const std::string& utf8) override;
    void start_text_input(NativeWindow window, PixelRect caret) override;
    void stop_text_input() override;
    std::optional<draw::Surface> capture_screen() const override { return screenshot(); }
    // A virtual clock: it starts at 0 and moves only by advance(), so tests decide when time
    // passes.
    std::chrono::milliseconds now() const override;

    // The next window the platform asks for is refused with this reason, as a display that has
    // run out of resources would.
    void refuse_next_window(std::string reason);

    // Synthetic input. Keys go to the focused window (the last one raised and focused); mouse
    // events to the topmost shown window under the point (screen pixels), or, while a button is
    // held, to the window that took the press. Safe to call from any thread.
    void key_down(unsigned virtual_key, Modifiers modifiers = {});
    void key_up(unsigned virtual_key, Modifiers modifiers = {});
    void press_key(unsigned virtual_key, Modifiers modifiers = {});  // Down, then up.
    void type_text(const std::string& utf8);
    // The input method's uncommitted text; "" ends the composition.
    void compose_text(const std::string& utf8);
    void mouse_move(int x, int y);
    void mouse_down(int x, int y, MouseButton button = MouseButton::Left);
    void mouse_up(int x, int y, MouseButton button = MouseButton::Left);
    void click(int x, int y, MouseButton button = MouseButton::Left);  // Move, down, up.
    void request_close(NativeWindow window);
    // The desktop moves the window's top-left corner to (x, y), as a window manager does for a
    // user's drag or for another program: sends EventKind::Moved. Safe to call from any thread.
    void move_by_desktop(NativeWindow window, int x, int y);
    // The display now shows the window at `scale`, as when it moves to an output of another
    // scale: sends EventKind::ScaleChanged. Safe to call from any thread.
    void change_scale(NativeWindow window, double scale);
    // The desktop's settings change to `settings` (normalized), as when the user changes them
    // while the program runs: sends EventKind::SettingsChanged. Safe to call from any thread.
    void change_settings(const DesktopSettings& settings);
    DesktopSettings desktop_settings() const override;
    // The pointer as the platform last asked for it: size and theme; nothing before it asked.
    void set_pointer_style(int size, const std::string& theme) override;
    std::optional<std::pair<int, std::string>> pointer_style() const;
    void inject(Event event);

    void set_idle_hook(std::function<bool()> hook);

    // Moves the virtual clock forward; a wait whose timeout falls inside the step ends. Negative
    // steps are ignored: the clock never goes back. Safe to call from any thread.
    void advance(std::chrono::milliseconds step);

    // The screen as the windows were last presented: the desktop colour, then every shown,
    // not minimised window from the bottom up.
    draw::Surface screenshot() const;

    std::vector<NativeWindow> windows_top_first() const;
    std::optional<WindowState> window_state(NativeWindow window) const;
    NativeWindow focused_window() const;
    bool text_input_active() const;

private:
    NativeWindow window_at(int x, int y) const;  // Caller holds the lock.
    // Puts a live window on top, and with the owner relation its owned windows above it in the
    // order they had. Caller holds the lock.
    void raise_locked(NativeWindow window);
    void push(Event event);  // Caller does not hold the lock.
    // To the focused window.
    void push_key(EventKind kind, unsigned virtual_key, Modifiers modifiers);
    void push_text(EventKind kind, const std::string& utf8);
    Event mouse_event(EventKind kind, int x, int y, MouseButton button);

    Config config_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Event> events_;
    std::map<NativeWindow, WindowState> windows_;
    std::vector<NativeWindow> z_order_;  // Topmost first.
    NativeWindow next_window_ = 1;
    NativeWindow focused_ = 0;
    NativeWindow mouse_grab_ = 0;
    unsigned buttons_down_ = 0;
    bool text_input_ = false;
    std::string primary_selection_;
    std::optional<std::pair<int, std::string>> pointer_style_;
    std::optional<std::string> refusal_;
    std::function<bool()> idle_hook_;
    bool session_over_ = false;
    std::chrono::milliseconds now_{0};
};

}  // namespace plat::driver::headless
