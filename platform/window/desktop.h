#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/api/types.h"
#include "platform/draw/font.h"
#include "platform/driver/driver.h"
#include "platform/window/class_registry.h"
#include "platform/window/desktop_extension.h"
#include "platform/window/desktop_observer.h"
#include "platform/window/desktop_services.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/handle_table.h"
#include "platform/window/help_log.h"
#include "platform/window/icon_store.h"
#include "platform/window/message_queue.h"
#include "platform/window/options.h"
#include "platform/window/system_menu_runner.h"
#include "platform/window/timer_queue.h"
#include "platform/window/window.h"

namespace plat::window {

class DeviceContext;

// What CreateWindowEx and the dialog manager ask for. The text is Unicode already.
struct CreateParams {
    DWORD ex_style = 0;
    std::string class_name;
    std::u32string text;
    std::optional<WORD> text_ordinal;
    DWORD style = 0;
    PixelRect bounds;                    // Relative to the parent's client area, or screen pixels.
    HWND parent = nullptr;               // The parent of a child, the owner of a top-level window.
    int id = 0;                          // Children only.
    void* param = nullptr;               // CREATESTRUCT::lpCreateParams.
    DLGPROC dialog_procedure = nullptr;  // Makes the window a dialog (see DialogState).
    std::shared_ptr<const draw::Font> font;
};

// The one desktop of the process: the driver, the window table, the message queue, focus,
// activation, capture, key state and painting. Everything runs on one thread.
//
// The class is larger than the platform's other classes because these parts share one state that
// must stay consistent (a destroyed window must leave focus, capture, activation, the queue and
// the paint schedule at once); its implementation is split by area over desktop_*.cpp.
//
// Invariants: focus() is null or a window inside active() that accepts input (it and every
// ancestor enabled); active() is null or a shown top-level window; capture() is null or a live
// window. They hold whenever no change of that state is under way: debug builds assert them as
// the outermost change of focus, activation, capture, visibility, enabling or the window tree
// ends (a procedure that such a change calls may see them broken for the moment).
class Desktop {
public:
    // Makes the desktop of the process, replacing any earlier one, with the platform's standard
    // window classes and menus. The font library gives the dialog fonts and the platform's own
    // face; it must outlive the desktop. Defined by the window platform's assembly
    // (platform/window/assembly/), above the layers it assembles: the core never calls it.
    static Desktop& init(std::unique_ptr<driver::Driver> driver, draw::FontLibrary& fonts);
    // Makes the desktop of the process, replacing any earlier one, with the core's own classes
    // only: what init() builds on.
    static Desktop& install(std::unique_ptr<driver::Driver> driver, draw::FontLibrary& fonts);
    // Destroys every window, then the desktop with everything it owns (the driver, the window
    // classes, icons, menus, timers, the help log, the display scale): the next test starts from
    // nothing.
    static void reset();
    static bool exists();
    // Precondition: exists().
    static Desktop& instance();
    // The desktop, or null when none exists: the one check that every platform call makes
    // before it acts, so that a call without a desktop fails as the platform's calls fail.
    static Desktop* current();

    ~Desktop();

    driver::Driver& driver() { return *driver_; }
    draw::FontLibrary& fonts() { return *fonts_; }
    ClassRegistry& classes() { return classes_; }
    MessageQueue& queue() { return queue_; }
    TimerQueue& timers() { return timers_; }
    IconStore& icons() { return icons_; }
    HelpLog& help_log() { return help_log_; }
    // Tells `observer` of focus changes and window deaths from now on, for the rest of the
    // desktop's life; it must live as long (a DesktopExtension of this desktop does).
    void add_observer(DesktopObserver& observer) { observers_.push_back(&observer); }
    // The state a layer above the core keeps for this desktop, made on the first request.
    // `T` derives from DesktopExtension and is default-constructible.
    template <class T>
    T& extension() {
        return static_cast<T&>(
            extension_of(typeid(T), [] { return std::unique_ptr<DesktopExtension>(new T()); }));
    }
    // The extension of type `type`, made by `make` on the first request.
    DesktopExtension& extension_of(std::type_index type,
                                   std::unique_ptr<DesktopExtension> (*make)());
    // What the windows of this desktop hand the layers above the core (Window::services()).
    WindowServices& services() { return services_; }
    // The layer that shows system menus, or null (then a window shows none). It must live as long
    // as the desktop (a DesktopExtension of this desktop does).
    SystemMenuRunner* system_menu_runner() const { return system_menu_runner_; }
    void set_system_menu_runner(SystemMenuRunner* runner) { system_menu_runner_ = runner; }
    // The driver's clock, in milliseconds; message times are taken from it.
    std::chrono::milliseconds now() const { return driver_->now(); }
    // The caret's blink: how long it stays shown, and hidden, in milliseconds.
    static constexpr UINT kDefaultCaretBlinkTime = 530;
    // The longest time between the presses of a double click, and how far apart they may be
    // (pixels either way).
    static constexpr UINT kDoubleClickTime = 500;
    static constexpr int kDoubleClickDistance = 2;
    UINT caret_blink_time() const { return caret_blink_time_; }
    void set_caret_blink_time(UINT milliseconds) { caret_blink_time_ = milliseconds; }

    // Windows and the tree.
    Window* window(HWND handle) const { return windows_.get(handle); }
    // Null when the class is unknown, the window refuses its creation, or (for a visible one) the
    // display cannot make its native window; native_failure() then says why.
    HWND create_window(const CreateParams& params);
    bool destroy_window(HWND handle);
    const std::vector<HWND>& top_levels() const { return top_levels_; }  // Topmost first.
    HWND top_level_of(HWND handle) const;
    bool is_ancestor(HWND ancestor, HWND handle) const;  // True also when they are equal.
    bool is_shown(HWND handle) const;                    // Visible, and every ancestor too.
    bool accepts_input(HWND handle) const;               // Enabled, and every ancestor too.
    HWND child_at(HWND parent, int client_x,
                  int client_y) const;  // Deepest shown child, or parent.
    // Offset of a window's top-left corner from its top-level window's top-left corner.
    POINT offset_in_top_level(HWND handle) const;
    POINT client_to_screen(HWND handle, POINT client) const;
    POINT screen_to_client(HWND handle, POINT screen) const;
    PixelRect screen_rect(HWND handle) const;  // Window rectangle in screen pixels.

    // Messages.
    LRESULT send(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    bool post(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    // Blocks in the driver until a message passes the filter; false for WM_QUIT.
    bool get_message(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max);
    bool peek_message(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max,
                      Removal removal);
    // Waits until a message is ready (or the driver's session ends).
    void wait_message();
    // The last message that get_message or peek_message (with removal) took from the queue.
    const MSG& last_message() const { return last_message_; }
    int dispatch_depth() const { return dispatch_depth_; }
    // Hands a message to its window's procedure. A WM_PAINT that the procedure leaves unpainted is
    // validated, so that an idle program never repaints in a loop.
    LRESULT dispatch(const MSG& message);

    // State and geometry.
    bool show(HWND handle, int command);
    bool enable(HWND handle, Input input);  // True when it was disabled.
    bool move(HWND handle, PixelRect bounds, Repaint repaint);
    void minimize(HWND handle);
    void restore(HWND handle);
    PixelRect work_area_near(HWND handle) const;
    // Why the display last refused a native window (empty when it never did). A top-level
    // window gets its native window when it is first shown; when the display refuses it, the
    // window is destroyed and show() gives false.
    const std::string& native_failure() const { return native_failure_; }

    // Focus, activation, capture and keys.
    HWND focus() const { return focus_; }
    HWND set_focus(HWND handle);
    HWND active() const { return active_; }
    HWND activate(HWND handle, WORD how = WA_ACTIVE);
    HWND capture() const { return capture_; }
    HWND set_capture(HWND handle);
    void release_capture();
    short key_state(int virtual_key) const;

    // Painting.
    // The whole client area when `client_area` is null.
    void invalidate(HWND handle, const PixelRect* client_area, Erase erase);
    // Marks the part of the parent that a child covers (for hiding or moving it).
    void invalidate_under(HWND child);
    void invalidate_frame(HWND handle);
    void validate(HWND handle);
    bool needs_paint(HWND handle) const;
    HDC begin_paint(HWND handle, PAINTSTRUCT& paint);
    void end_paint(HWND handle, const PAINTSTRUCT& paint);
    HDC get_dc(HWND handle);
    void release_dc(HDC dc);
    DeviceContext* device_context(HDC dc) const { return contexts_.get(dc); }
    void update(HWND handle);  // Paints now if the window needs it.
    // Draws pending frames and hands every changed top-level image to the driver.
    void present_pending();
    // The top-level image as last composed (empty for a child or a stale handle).
    draw::Surface* surface_of(HWND top_level);
    HWND window_of_native(driver::NativeWindow native) const;

    // Non-client mouse state: the caption button pressed on a window, between button down and up.
    LRESULT pressed_frame_button_of(HWND handle) const {
        return handle == pressed_frame_window_ ? pressed_frame_button_ : HTNOWHERE;
    }
    // Drawn pressed until the button is released.
    void set_pressed_frame_button(HWND handle, LRESULT code);
    POINT cursor() const { return cursor_; }  // Screen pixels.

private:
    Desktop(std::unique_ptr<driver::Driver> driver, draw::FontLibrary& fonts);

    void destroy_all();

    // Marks a change of the state the invariants speak of; the outermost one checks them as it
    // ends.
    class StateChange {
    public:
        explicit StateChange(Desktop& desktop) : desktop_(desktop) { ++desktop_.changing_; }
        ~StateChange();
        StateChange(const StateChange&) = delete;
        StateChange& operator=(const StateChange&) = delete;

    private:
        Desktop& desktop_;
    };
    // Asserts the invariants (debug builds only).
    void check_invariants() const;

    // desktop_tree.cpp
    void link(Window& window, const CreateParams& params);
    bool create_native(HWND handle);
    void unlink(Window& window);
    void destroy_tree(HWND handle);
    void forget(HWND handle);
    void raise(HWND top_level);
    void collect_garbage();

    // desktop_focus.cpp
    void deactivate(HWND top_level, HWND next);
    HWND enabled_popup_of(HWND top_level) const;
    HWND next_active_candidate(HWND leaving) const;
    void remember_focus(HWND focus);

    // desktop_messages.cpp
    // How long until the next timer that passes the filter is due (zero when one is due now);
    // none when there is none.
    std::optional<std::chrono::milliseconds> timer_timeout(HWND filter_window, UINT filter_min,
                                                           UINT filter_max) const;
    DWORD message_time() const;

    // desktop_input.cpp
    // Hands out one driver event (or a character of pending text). With `wait`, blocks until
    // one arrives or `timeout` passes; without a timeout, until one arrives.
    bool pump_driver(bool wait, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    void translate_event(const driver::Event& event);
    void translate_key(const driver::Event& event);
    void translate_text(const driver::Event& event);
    void translate_composition(const driver::Event& event);
    void translate_mouse(const driver::Event& event);
    void translate_window_event(const driver::Event& event);
    HWND keyboard_target() const;
    void post_input(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    // Whether a button press on a window of a CS_DBLCLKS class completes a double click.
    bool is_double_click(HWND target, driver::MouseButton button, POINT screen);

    // desktop_paint.cpp
    HWND next_to_paint() const;
    HWND next_to_paint_under(HWND handle) const;
    void paint_frame(HWND top_level);
    void ensure_surface(Window& top_level);
    HDC make_context(HWND handle, PixelRect clip_in_client);

    std::unique_ptr<driver::Driver> driver_;
    draw::FontLibrary* fonts_;
    ClassRegistry classes_;
    IconStore icons_;
    HelpLog help_log_;
    MessageQueue queue_;
    TimerQueue timers_;
    HandleTable<Window, HWND> windows_;
    HandleTable<DeviceContext, HDC> contexts_;
    std::vector<HDC> open_contexts_;
    std::vector<HWND> top_levels_;
    std::vector<std::unique_ptr<Window>> graveyard_;
    int dispatch_depth_ = 0;
    int changing_ = 0;  // StateChange objects alive.
    MSG last_message_{};
    UINT caret_blink_time_ = kDefaultCaretBlinkTime;

    HWND focus_ = nullptr;
    HWND active_ = nullptr;
    HWND capture_ = nullptr;
    HWND pressed_frame_window_ = nullptr;
    LRESULT pressed_frame_button_ = HTNOWHERE;
    std::array<bool, 256> keys_down_{};
    POINT cursor_{0, 0};  // The mouse position in screen pixels, as last reported.
    // The last press that could begin a double click; cleared once one completes, so a third
    // press begins anew.
    struct LastPress {
        HWND window = nullptr;
        driver::MouseButton button = driver::MouseButton::Left;
        POINT at{0, 0};
        std::chrono::milliseconds time{0};
    };
    LastPress last_press_;
    // Committed text not yet handed out as WM_CHAR, and the window it was typed into.
    std::u32string pending_text_;
    std::size_t pending_text_position_ = 0;
    HWND pending_text_target_ = nullptr;
    // The key hook consumed the last key press, so the text that press types is dropped too.
    bool key_press_consumed_ = false;
    std::string native_failure_;
    std::vector<DesktopObserver*> observers_;
    DesktopServices services_{*this};
    SystemMenuRunner* system_menu_runner_ = nullptr;
    // Declared last, so destroyed before the rest of the desktop's state that it may refer to.
    std::vector<std::pair<std::type_index, std::unique_ptr<DesktopExtension>>> extensions_;
};

}  // namespace plat::window
