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
#include "platform/draw/classic/colors.h"
#include "platform/draw/font.h"
#include "platform/driver/driver.h"
#include "platform/window/activation.h"
#include "platform/window/class_registry.h"
#include "platform/window/compositor.h"
#include "platform/window/desktop_extension.h"
#include "platform/window/desktop_observer.h"
#include "platform/window/desktop_services.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/handle_table.h"
#include "platform/window/help_log.h"
#include "platform/window/icon_store.h"
#include "platform/window/input_translator.h"
#include "platform/window/message_pump.h"
#include "platform/window/message_queue.h"
#include "platform/window/options.h"
#include "platform/window/system_menu_runner.h"
#include "platform/window/thread_hooks.h"
#include "platform/window/timer_queue.h"
#include "platform/window/window.h"

namespace plat::res {
class ResourceFile;
}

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

// The one desktop of the process: the driver, the window table and tree, the message queue and
// timers, and four parts with state of their own, each in a class of its own:
// - Activation: the active window, the focus and the capture, and their invariants;
// - InputTranslator: driver events into input messages, key state, the mouse position;
// - Compositor: update areas, WM_PAINT scheduling, device contexts, presenting images;
// - MessagePump: sending, posting, taking and dispatching messages.
// Everything runs on one thread. The desktop's own functions below are the one door the rest of
// the platform uses; the parts reach one another through the desktop.
//
// A destroyed window must leave every part at once (focus, capture, activation, the queue, the
// timers and the paint schedule): Desktop::forget tells each. The invariants that Activation
// states hold whenever no change of the desktop's state is under way: debug builds assert them
// as the outermost change of focus, activation, capture, visibility, enabling or the window tree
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
    // classes, icons, menus, timers, the help log, the display scale, its hold on the module's
    // resources and the hooks): the next test starts from nothing.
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
    // The desktop's settings (driver::Driver::desktop_settings) as last read: when the desktop
    // starts, and on each EventKind::SettingsChanged (SettingsChange).
    const driver::DesktopSettings& settings() const { return settings_; }
    void set_settings(const driver::DesktopSettings& settings) { settings_ = settings; }
    // The scheme of system colours that the settings' contrast asks for: every drawing of the
    // windows of this desktop takes its colours from it.
    const draw::classic::Colors& colors() const;
    // Fonts at the desktop's text size: the font library's faces at the scale in effect times the
    // settings' text scale. The caption's face keeps the scale alone, since the caption bar's
    // height is a frame metric of the scale.
    std::shared_ptr<const draw::Font> open_font(draw::FontRequest request);
    std::shared_ptr<const draw::Font> ui_font();
    ClassRegistry& classes() { return classes_; }
    MessageQueue& queue() { return queue_; }
    TimerQueue& timers() { return timers_; }
    IconStore& icons() { return icons_; }
    Activation& activation() { return activation_; }
    InputTranslator& input() { return input_; }
    Compositor& compositor() { return compositor_; }
    MessagePump& pump() { return pump_; }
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
    // The resources of the program's module (HINSTANCE), or null: until the program hands them
    // over, dialogs, strings and icons fail to load as an absent resource does. The file must
    // outlive the desktop or be taken back first.
    const res::ResourceFile* module_resources() const { return module_resources_; }
    void set_module_resources(const res::ResourceFile* file) { module_resources_ = file; }
    // The hooks of work that shares the user-interface thread; none until they are set. Each
    // must outlive the desktop or be taken back first.
    const ThreadHooks& hooks() const { return hooks_; }
    void set_hooks(ThreadHooks hooks) { hooks_ = hooks; }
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

    // Messages (see MessagePump).
    LRESULT send(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
        return pump_.send(handle, message, wparam, lparam);
    }
    bool post(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
        return pump_.post(handle, message, wparam, lparam);
    }
    bool get_message(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max) {
        return pump_.get(out, filter_window, filter_min, filter_max);
    }
    bool peek_message(MSG& out, HWND filter_window, UINT filter_min, UINT filter_max,
                      Removal removal) {
        return pump_.peek(out, filter_window, filter_min, filter_max, removal);
    }
    void wait_message() { pump_.wait(); }
    const MSG& last_message() const { return pump_.last_message(); }
    int dispatch_depth() const { return pump_.dispatch_depth(); }
    LRESULT dispatch(const MSG& message) { return pump_.dispatch(message); }

    // State and geometry.
    bool show(HWND handle, int command);
    bool enable(HWND handle, Input input);  // True when it was disabled.
    bool move(HWND handle, PixelRect bounds, Repaint repaint);
    // The display moved a top-level window's top-left corner to `at` (screen pixels) itself: the
    // window manager did, whoever asked it. That place is the truth from now on; the display is
    // told nothing back, which would fight a move still under way.
    void moved_by_display(HWND handle, POINT at);
    void minimize(HWND handle);
    void restore(HWND handle);
    PixelRect work_area_near(HWND handle) const;
    // Why the display last refused a native window (empty when it never did). A top-level
    // window gets its native window when it is first shown; when the display refuses it, the
    // window is destroyed and show() gives false.
    const std::string& native_failure() const { return native_failure_; }

    // Focus, activation and capture (see Activation), and keys (see InputTranslator). Each change
    // is one change of the desktop's state, checked against the invariants as it ends.
    HWND focus() const { return activation_.focus(); }
    HWND set_focus(HWND handle);
    HWND active() const { return activation_.active(); }
    HWND activate(HWND handle, WORD how = WA_ACTIVE);
    HWND capture() const { return activation_.capture(); }
    HWND set_capture(HWND handle);
    void release_capture();
    short key_state(int virtual_key) const { return input_.key_state(virtual_key); }

    // Painting (see Compositor).
    void invalidate(HWND handle, const PixelRect* client_area, Erase erase) {
        compositor_.invalidate(handle, client_area, erase);
    }
    void invalidate_under(HWND child) { compositor_.invalidate_under(child); }
    void invalidate_frame(HWND handle) { compositor_.invalidate_frame(handle); }
    void validate(HWND handle) { compositor_.validate(handle); }
    bool needs_paint(HWND handle) const { return compositor_.needs_paint(handle); }
    HDC begin_paint(HWND handle, PAINTSTRUCT& paint) {
        return compositor_.begin_paint(handle, paint);
    }
    void end_paint(HWND, const PAINTSTRUCT& paint) { compositor_.end_paint(paint); }
    HDC get_dc(HWND handle) { return compositor_.get_dc(handle); }
    void release_dc(HDC dc) { compositor_.release_dc(dc); }
    DeviceContext* device_context(HDC dc) const { return compositor_.device_context(dc); }
    void update(HWND handle) { compositor_.update(handle); }
    void present_pending() { compositor_.present_pending(); }
    draw::Surface* surface_of(HWND top_level) { return compositor_.surface_of(top_level); }
    // The top-level window that the driver's window shows, or null.
    HWND window_of_native(driver::NativeWindow native) const;

    // Non-client mouse state: the caption button pressed on a window, between button down and up.
    LRESULT pressed_frame_button_of(HWND handle) const {
        return handle == pressed_frame_window_ ? pressed_frame_button_ : HTNOWHERE;
    }
    // Drawn pressed until the button is released.
    void set_pressed_frame_button(HWND handle, LRESULT code);
    POINT cursor() const { return input_.cursor(); }  // Screen pixels.

private:
    // The parts reach the desktop's tree operations and its observers.
    friend class Activation;
    friend class Compositor;
    friend class InputTranslator;
    friend class MessagePump;

    Desktop(std::unique_ptr<driver::Driver> driver, draw::FontLibrary& fonts);

    void destroy_all();

    // Whether a move of a top-level window is told to the display: not when it is the display's.
    enum class Echo { No, Yes };
    // desktop_state.cpp: move() and moved_by_display().
    bool place(HWND handle, PixelRect bounds, Repaint repaint, Echo echo);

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

    // desktop_tree.cpp
    void link(Window& window, const CreateParams& params);
    // A top-level window's `bounds` with its width and height rounded up to the driver's size
    // step at the window's scale, so that the display shows it pixel for pixel; a child's, and
    // a length of 0, as they are.
    PixelRect shown_exactly(const Window& window, PixelRect bounds) const;
    bool create_native(HWND handle);
    void unlink(Window& window);
    void destroy_tree(HWND handle);
    void forget(HWND handle);
    void raise(HWND top_level);
    // Raises on the display the shown windows that `owner` owns, and theirs, bottom one first in
    // the desktop's order, so that the display stacks them over `owner` as the desktop does. For
    // a display that does not relate owners, after it raised `owner` over them.
    void raise_owned_on_display(HWND owner);
    void collect_garbage();

    // A change of activation as one change of the desktop's state.
    void deactivate(HWND top_level, HWND next);
    void post_input(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
        pump_.post_input(handle, message, wparam, lparam);
    }

    std::unique_ptr<driver::Driver> driver_;
    draw::FontLibrary* fonts_;
    driver::DesktopSettings settings_;
    ClassRegistry classes_;
    IconStore icons_;
    HelpLog help_log_;
    MessageQueue queue_;
    TimerQueue timers_;
    HandleTable<Window, HWND> windows_;
    std::vector<HWND> top_levels_;
    std::vector<std::unique_ptr<Window>> graveyard_;
    int changing_ = 0;  // StateChange objects alive.
    UINT caret_blink_time_ = kDefaultCaretBlinkTime;
    HWND pressed_frame_window_ = nullptr;
    LRESULT pressed_frame_button_ = HTNOWHERE;
    std::string native_failure_;

    Activation activation_{*this};
    InputTranslator input_{*this};
    Compositor compositor_{*this};
    MessagePump pump_{*this};
    std::vector<DesktopObserver*> observers_;
    DesktopServices services_{*this};
    SystemMenuRunner* system_menu_runner_ = nullptr;
    const res::ResourceFile* module_resources_ = nullptr;
    ThreadHooks hooks_;
    // Declared last, so destroyed before the rest of the desktop's state that it may refer to.
    std::vector<std::pair<std::type_index, std::unique_ptr<DesktopExtension>>> extensions_;
};

}  // namespace plat::window
