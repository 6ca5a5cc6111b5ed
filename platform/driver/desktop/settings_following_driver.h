#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/driver/desktop/portal_reader.h"
#include "platform/driver/driver.h"

namespace plat::driver::desktop {

// A real display together with the desktop's settings that the desktop portal publishes: every
// call goes to the display's own driver, except that the settings are the portal's where it has
// published them, and the display's own (on X11 the X settings) for the rest; a change of the
// portal's comes out of wait_event and poll_event as EventKind::SettingsChanged, as the
// display's own changes do. The pointer's size and theme that neither gives are those that
// XCURSOR_SIZE and XCURSOR_THEME name. The reader wakes the display's wait (Driver::wake) when
// the settings change; nothing else of it runs on the program's thread.
//
// Every function of Driver is handed on: a function added to Driver is added here too, or the
// display's capability would be lost behind the default.
class SettingsFollowingDriver final : public Driver {
public:
    // Starts the portal reader when the session has a bus; without one the display's own settings
    // stand, and nothing is waited for.
    explicit SettingsFollowingDriver(std::unique_ptr<Driver> display);
    ~SettingsFollowingDriver() override;

    Result<NativeWindow> create_window(const WindowSpec& wanted) override;
    void destroy_window(NativeWindow window) override;
    void present(NativeWindow window, const draw::Surface& image) override;
    std::optional<Event> wait_event(std::optional<std::chrono::milliseconds> timeout) override;
    std::optional<Event> poll_event() override;
    void wake() override;
    PixelRect screen_bounds() const override;
    PixelRect work_area(PixelRect near) const override;
    void set_bounds(NativeWindow window, PixelRect bounds) override;
    void show(NativeWindow window, Visibility visibility) override;
    void minimize(NativeWindow window) override;
    void restore(NativeWindow window) override;
    void raise_and_focus(NativeWindow window) override;
    void raise(NativeWindow window) override;
    void set_title(NativeWindow window, const std::string& utf8) override;
    void set_icon(NativeWindow window, const draw::Surface& image) override;
    void set_drag_area(NativeWindow window, PixelRect caption) override;
    bool begin_keyboard_move(NativeWindow window) override;
    bool places_windows() const override;
    bool has_popup_windows() const override;
    bool relates_owners() const override;
    int size_step(double scale) const override;
    std::string clipboard_text() const override;
    void set_clipboard_text(const std::string& utf8) override;
    std::string primary_selection_text() const override;
    void set_primary_selection_text(const std::string& utf8) override;
    void start_text_input(NativeWindow window, PixelRect caret) override;
    void stop_text_input() override;
    std::optional<draw::Surface> capture_screen() const override;
    DesktopSettings desktop_settings() const override;
    void set_pointer_style(int size, const std::string& theme) override;
    std::chrono::milliseconds now() const override;

private:
    // A SettingsChanged event when the reader has reported a change since the last one.
    std::optional<Event> take_change();

    // The display's own settings, with the environment's pointer where the display gives none.
    DesktopSettings own_settings() const;

    std::unique_ptr<Driver> display_;
    // XCURSOR_SIZE (0 when unset or not a positive number) and XCURSOR_THEME, as the program
    // started.
    const int environment_cursor_size_;
    const std::string environment_cursor_theme_;
    std::atomic<bool> changed_{false};
    // Last: the reader's thread calls into the members above until the reader is destroyed.
    std::unique_ptr<PortalReader> reader_;
};

}  // namespace plat::driver::desktop
