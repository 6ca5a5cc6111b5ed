#pragma once

#include <SDL2/SDL_events.h>

#include <map>
#include <memory>

#include "platform/base/result.h"
#include "platform/driver/driver.h"
#include "platform/driver/sdl/sdl_backend.h"
#include "platform/driver/sdl/sdl_window.h"

namespace plat::driver::sdl {

// Real top-level windows on an X server through SDL2: one undecorated native window per top-level
// window, software framebuffers, keyboard with input methods, mouse, clipboard and the monitors'
// work areas. What belongs to X11 itself is the backend's (see Backend); Wayland has a driver of
// its own (plat::driver::wayland). Waiting for events blocks in SDL's event wait, which sleeps in
// the display connection until something arrives.
class SdlDriver final : public Driver {
public:
    // Opens the X display. Fails with a one-line reason when there is none (no DISPLAY, an X
    // server that refuses the connection, ...).
    static Result<std::unique_ptr<SdlDriver>> create();
    ~SdlDriver() override;
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    PixelRect screen_bounds() const override;
    PixelRect work_area(PixelRect near) const override;

    Result<NativeWindow> create_window(const WindowSpec& wanted) override;
    void destroy_window(NativeWindow window) override;
    void set_bounds(NativeWindow window, PixelRect bounds) override;
    void show(NativeWindow window, Visibility visibility) override;
    void minimize(NativeWindow window) override;
    void restore(NativeWindow window) override;
    void raise_and_focus(NativeWindow window) override;
    void set_title(NativeWindow window, const std::string& utf8) override;
    void set_icon(NativeWindow window, const draw::Surface& image) override;
    void set_drag_area(NativeWindow window, PixelRect caption) override;
    void present(NativeWindow window, const draw::Surface& image) override;

    std::optional<Event> wait_event(std::optional<std::chrono::milliseconds> timeout) override;
    std::optional<Event> poll_event() override;
    void wake() override;

    std::string clipboard_text() const override;
    void set_clipboard_text(const std::string& utf8) override;
    std::string primary_selection_text() const override;
    void set_primary_selection_text(const std::string& utf8) override;

    void start_text_input(NativeWindow window, PixelRect caret) override;
    void stop_text_input() override;

    // The display's own settings with what the X settings say (see X11SettingsWatcher); a change
    // comes out of the wait as EventKind::SettingsChanged.
    DesktopSettings desktop_settings() const override;
    // The theme's arrow at `size` times the display's scale, over every window of the program.
    void set_pointer_style(int size, const std::string& theme) override;

    bool places_windows() const override;
    bool begin_keyboard_move(NativeWindow window) override;
    bool has_popup_windows() const override { return true; }
    bool relates_owners() const override { return true; }

private:
    explicit SdlDriver(std::unique_ptr<Backend> backend);
    SdlWindow* find(NativeWindow window) const;
    // Translates an SDL event, doing first what the driver itself owes the desktop (showing an
    // exposed window's framebuffer again).
    std::optional<Event> handle(const SDL_Event& event);
    // Whether a focus event only reflects a popup menu taking the keyboard: SDL gives a newly
    // shown window the focus where no window manager does, and a popup takes no part in
    // activation.
    bool is_popup_focus_change(const SDL_WindowEvent& event) const;
    // A configure of a top-level window: its place as the display has it now, when that is not
    // the one last reported.
    std::optional<Event> moved(const SDL_SysWMmsg& message);
    // A popup that had the keyboard is going: its owner takes it back.
    void return_focus_from(const SdlWindow& popup);

    std::unique_ptr<Backend> backend_;
    std::map<NativeWindow, std::unique_ptr<SdlWindow>> windows_;
    // Modifiers of the last key event read. SDL reads the display's whole backlog at once, so
    // its current modifier state may already be past the events still queued; text and mouse
    // events take the state of the key events queued before them instead.
    Uint16 held_ = 0;
};

// The SDL driver behind the platform's driver interface, for the program's entry point.
Result<std::unique_ptr<Driver>> create_sdl_driver();

}  // namespace plat::driver::sdl
