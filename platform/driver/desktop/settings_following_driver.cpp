/*
 * Merges a display's own settings with the portal's, and its events with the portal's changes. The
 * reader's callback sets a flag and wakes the display's wait; the event functions turn that flag
 * into one event, after which desktop_settings gives the merged values. The flag is atomic because
 * it is what the callback and the program's thread share here. The wrapped driver must not be
 * null, as calls go to it unchecked.
 */
#include "platform/driver/desktop/settings_following_driver.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace plat::driver::desktop {

namespace {

// Gives 0 when the variable is unset or atoi reads 0 or less: "48" gives 48, "abc" and "-5" give
// 0. own_settings takes 0 as no size named.
int environment_cursor_size() {
    const char* size = std::getenv("XCURSOR_SIZE");
    return size ? std::max(std::atoi(size), 0) : 0;
}

std::string environment_cursor_theme() {
    const char* theme = std::getenv("XCURSOR_THEME");
    return theme ? theme : "";
}

}  // namespace

SettingsFollowingDriver::SettingsFollowingDriver(std::unique_ptr<Driver> display)
    : display_(std::move(display)),
      environment_cursor_size_(environment_cursor_size()),
      environment_cursor_theme_(environment_cursor_theme()) {
    // Started in the body, once the members it needs are ready: own_settings reads the display and
    // the environment's values, and the callback uses the display and the flag. The callback does
    // not touch reader_, so it may run before this assignment is done.
    reader_ = PortalReader::start(
        [this] {
            // The flag is set before the wake; the other way round, the wait could return, find no
            // change and block again with the change unreported.
            changed_ = true;
            display_->wake();
        },
        own_settings());
}

SettingsFollowingDriver::~SettingsFollowingDriver() {
    // The reader's thread ends before the display it wakes goes.
    reader_.reset();
}

// The pointer that the environment names (XCURSOR_SIZE, XCURSOR_THEME), as the desktop sets them
// for its programs, stands where the display gives none of its own (the default size, no theme).
DesktopSettings SettingsFollowingDriver::own_settings() const {
    DesktopSettings settings = display_->desktop_settings();
    // The default size counts as none given, even if the display reports it itself: with
    // XCURSOR_SIZE=48, a display's 24 becomes 48 and its 32 stays.
    if (environment_cursor_size_ > 0 &&
        settings.cursor_size == DesktopSettings::kDefaultCursorSize) {
        settings.cursor_size = environment_cursor_size_;
    }
    if (!environment_cursor_theme_.empty() && settings.cursor_theme.empty()) {
        settings.cursor_theme = environment_cursor_theme_;
    }
    // Comes after the environment's values, whose upper limit and characters nobody has checked
    // yet: a size of 1000 becomes 256, a theme name with a slash becomes empty.
    return normalized(settings);
}

std::optional<Event> SettingsFollowingDriver::take_change() {
    // Reads and clears in one step, so a report arriving in between is not lost. Several reports
    // before a call give one event.
    if (!changed_.exchange(false)) {
        return std::nullopt;
    }
    Event event;
    event.kind = EventKind::SettingsChanged;
    return event;
}

std::optional<Event> SettingsFollowingDriver::wait_event(
    std::optional<std::chrono::milliseconds> timeout) {
    if (auto change = take_change()) {
        return change;
    }
    std::optional<Event> event = display_->wait_event(timeout);
    // A wake can end the wait with nothing, so the flag is looked at again. A real event goes out
    // first and leaves the flag set for the next call.
    return event ? event : take_change();
}

std::optional<Event> SettingsFollowingDriver::poll_event() {
    if (auto change = take_change()) {
        return change;
    }
    return display_->poll_event();
}

DesktopSettings SettingsFollowingDriver::desktop_settings() const {
    // Read from the display on each call, so that its own changes show up as well as the portal's.
    const DesktopSettings own = own_settings();
    return reader_ ? reader_->settings_over(own) : own;
}

Result<NativeWindow> SettingsFollowingDriver::create_window(const WindowSpec& wanted) {
    return display_->create_window(wanted);
}
void SettingsFollowingDriver::destroy_window(NativeWindow window) {
    display_->destroy_window(window);
}
void SettingsFollowingDriver::present(NativeWindow window, const draw::Surface& image) {
    display_->present(window, image);
}
void SettingsFollowingDriver::wake() {
    display_->wake();
}
PixelRect SettingsFollowingDriver::screen_bounds() const {
    return display_->screen_bounds();
}
PixelRect SettingsFollowingDriver::work_area(PixelRect near) const {
    return display_->work_area(near);
}
void SettingsFollowingDriver::set_bounds(NativeWindow window, PixelRect bounds) {
    display_->set_bounds(window, bounds);
}
void SettingsFollowingDriver::show(NativeWindow window, Visibility visibility) {
    display_->show(window, visibility);
}
void SettingsFollowingDriver::minimize(NativeWindow window) {
    display_->minimize(window);
}
void SettingsFollowingDriver::restore(NativeWindow window) {
    display_->restore(window);
}
void SettingsFollowingDriver::raise_and_focus(NativeWindow window) {
    display_->raise_and_focus(window);
}
void SettingsFollowingDriver::raise(NativeWindow window) {
    display_->raise(window);
}
void SettingsFollowingDriver::set_title(NativeWindow window, const std::string& utf8) {
    display_->set_title(window, utf8);
}
void SettingsFollowingDriver::set_icon(NativeWindow window, const draw::Surface& image) {
    display_->set_icon(window, image);
}
void SettingsFollowingDriver::set_drag_area(NativeWindow window, PixelRect caption) {
    display_->set_drag_area(window, caption);
}
bool SettingsFollowingDriver::begin_keyboard_move(NativeWindow window) {
    return display_->begin_keyboard_move(window);
}
bool SettingsFollowingDriver::places_windows() const {
    return display_->places_windows();
}
bool SettingsFollowingDriver::has_popup_windows() const {
    return display_->has_popup_windows();
}
bool SettingsFollowingDriver::relates_owners() const {
    return display_->relates_owners();
}
int SettingsFollowingDriver::size_step(double scale) const {
    return display_->size_step(scale);
}
std::string SettingsFollowingDriver::clipboard_text() const {
    return display_->clipboard_text();
}
void SettingsFollowingDriver::set_clipboard_text(const std::string& utf8) {
    display_->set_clipboard_text(utf8);
}
std::string SettingsFollowingDriver::primary_selection_text() const {
    return display_->primary_selection_text();
}
void SettingsFollowingDriver::set_primary_selection_text(const std::string& utf8) {
    display_->set_primary_selection_text(utf8);
}
void SettingsFollowingDriver::start_text_input(NativeWindow window, PixelRect caret) {
    display_->start_text_input(window, caret);
}
void SettingsFollowingDriver::stop_text_input() {
    display_->stop_text_input();
}
std::optional<draw::Surface> SettingsFollowingDriver::capture_screen() const {
    return display_->capture_screen();
}
void SettingsFollowingDriver::set_pointer_style(int size, const std::string& theme) {
    display_->set_pointer_style(size, theme);
}
std::chrono::milliseconds SettingsFollowingDriver::now() const {
    return display_->now();
}

}  // namespace plat::driver::desktop
