#include "platform/driver/sdl/sdl_driver.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/draw/display_scale.h"
#include "platform/driver/received_text.h"
#include "platform/driver/sdl/sdl_event_translator.h"
#include "platform/driver/sdl/x11/x11_error_policy.h"

namespace plat::driver::sdl {
namespace {

// Text another program handed over through SDL (which owns `text` and leaves it to us to free),
// checked as outside input.
std::string taken_text(char* text) {
    if (text == nullptr) {
        return {};
    }
    std::string checked = driver::received_text(text);
    SDL_free(text);
    return checked;
}

long long overlap_area(const PixelRect& a, const PixelRect& b) {
    const PixelRect common = intersect(a, b);
    return static_cast<long long>(common.width) * common.height;
}

// Settings that must be in place before SDL opens the display.
void set_hints() {
    // A calculator has no business keeping the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Closing the last window is the program's decision (its close request), not SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that activates a window also reaches it, as on the platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Let the input method draw its own candidate and composition windows.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The display the session names, for messages: "DISPLAY=:0".
std::string session_display() {
    return is_set("DISPLAY") ? std::string("DISPLAY=") + std::getenv("DISPLAY") : "DISPLAY unset";
}

}  // namespace

Result<std::unique_ptr<SdlDriver>> SdlDriver::create() {
    if (!is_set("DISPLAY")) {
        return Error{"cannot open a display: DISPLAY is not set"};
    }
    set_hints();
    // SDL drives X11 only (Wayland has a driver of its own): SDL probes nothing else and prints
    // nothing of its own. SDL reads the variable before any hint, so the variable is what says it.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    tolerate_stale_wakeups();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Error error{std::string("cannot open a display: ") + SDL_GetError() + " (" +
                    session_display() + ")"};
        SDL_Quit();
        return error;
    }
    const char* video = SDL_GetCurrentVideoDriver();
    std::unique_ptr<Backend> backend = Backend::for_video_driver(video != nullptr ? video : "");
    backend->configure();
    // Plain keys arrive as committed text whichever window has the focus; the platform turns
    // them into characters for that window.
    SDL_StartTextInput();
    return std::unique_ptr<SdlDriver>(new SdlDriver(std::move(backend)));
}

SdlDriver::SdlDriver(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

DesktopSettings SdlDriver::desktop_settings() const {
    return backend_->desktop_settings(DesktopSettings{});
}

void SdlDriver::set_pointer_style(int size, const std::string& theme) {
    backend_->set_pointer_style(static_cast<int>(std::lround(size * draw::desktop_display_scale())),
                                theme);
}

bool SdlDriver::places_windows() const {
    return backend_->places_windows();
}

Result<std::unique_ptr<Driver>> create_sdl_driver() {
    auto driver = SdlDriver::create();
    if (!driver) {
        return driver.error();
    }
    return std::unique_ptr<Driver>(std::move(driver).value());
}

SdlDriver::~SdlDriver() {
    windows_.clear();
    backend_.reset();  // Its windows, if any, go before SDL's video.
    SDL_Quit();
}

PixelRect SdlDriver::screen_bounds() const {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) {
        return PixelRect{};
    }
    return PixelRect{r.x, r.y, r.w, r.h};
}

PixelRect SdlDriver::work_area(PixelRect near) const {
    const int count = SDL_GetNumVideoDisplays();
    int best = 0;
    long long best_area = -1;
    for (int i = 0; i < count; ++i) {
        SDL_Rect b{};
        if (SDL_GetDisplayBounds(i, &b) == 0 &&
            overlap_area(PixelRect{b.x, b.y, b.w, b.h}, near) > best_area) {
            best = i;
            best_area = overlap_area(PixelRect{b.x, b.y, b.w, b.h}, near);
        }
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(best, &usable) != 0) {
        return screen_bounds();
    }
    return PixelRect{usable.x, usable.y, usable.w, usable.h};
}

SdlWindow* SdlDriver::find(NativeWindow window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.get();
}

Result<NativeWindow> SdlDriver::create_window(const WindowSpec& wanted) {
    const SdlWindow* owner = find(wanted.owner);
    auto window = SdlWindow::create(wanted, owner ? owner->native() : nullptr, *backend_);
    if (!window) {
        return window.error();
    }
    const NativeWindow id = window.value()->id();
    windows_[id] = std::move(window).value();
    return id;
}

void SdlDriver::destroy_window(NativeWindow window) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) {
        return;
    }
    return_focus_from(*found->second);
    for (auto& [id, other] : windows_) {
        if (other->owner() == found->second->native()) {
            other->forget_owner();
        }
    }
    windows_.erase(found);
}

void SdlDriver::set_bounds(NativeWindow window, PixelRect bounds) {
    if (SdlWindow* w = find(window)) {
        SDL_SetWindowPosition(w->native(), bounds.x, bounds.y);
        backend_->resize(w->native(), bounds.width, bounds.height);
    }
}

void SdlDriver::show(NativeWindow window, Visibility visibility) {
    SdlWindow* w = find(window);
    if (w == nullptr) {
        return;
    }
    if (visibility == Visibility::Hidden) {
        SDL_HideWindow(w->native());
        return_focus_from(*w);
        return;
    }
    if (w->is_popup()) {
        backend_->show_popup(w->native());
        backend_->shown(w->native(), w->owner());
        return;
    }
    SDL_ShowWindow(w->native());
    backend_->shown(w->native(), w->owner());
}

void SdlDriver::minimize(NativeWindow window) {
    if (SdlWindow* w = find(window)) {
        SDL_MinimizeWindow(w->native());
    }
}

void SdlDriver::restore(NativeWindow window) {
    if (SdlWindow* w = find(window)) {
        SDL_RestoreWindow(w->native());
    }
}

void SdlDriver::raise_and_focus(NativeWindow window) {
    if (SdlWindow* w = find(window)) {
        backend_->raise_and_focus(w->native());
    }
}

void SdlDriver::set_title(NativeWindow window, const std::string& utf8) {
    if (SdlWindow* w = find(window)) {
        SDL_SetWindowTitle(w->native(), utf8.c_str());
        backend_->titled(w->native());
    }
}

void SdlDriver::set_icon(NativeWindow window, const draw::Surface& image) {
    if (SdlWindow* w = find(window)) {
        w->set_icon(image);
    }
}

void SdlDriver::set_drag_area(NativeWindow window, PixelRect caption) {
    if (SdlWindow* w = find(window)) {
        w->set_drag_area(caption);
    }
}

void SdlDriver::present(NativeWindow window, const draw::Surface& image) {
    if (SdlWindow* w = find(window)) {
        w->present(image);
    }
}

void SdlDriver::return_focus_from(const SdlWindow& popup) {
    if (popup.is_popup() && popup.owner() != nullptr && SDL_GetKeyboardFocus() == popup.native()) {
        backend_->raise_and_focus(popup.owner());
    }
}

bool SdlDriver::is_popup_focus_change(const SDL_WindowEvent& event) const {
    const bool gained = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (!gained && event.event != SDL_WINDOWEVENT_FOCUS_LOST) {
        return false;
    }
    if (const SdlWindow* w = find(event.windowID); w != nullptr && w->is_popup()) {
        return true;
    }
    if (gained) {
        return false;
    }
    // A window losing the focus to a popup: the popup's gain follows among the window events
    // that SDL has already read.
    SDL_Event next[8];
    const int count = SDL_PeepEvents(next, 8, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        if (next[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            const SdlWindow* w = find(next[i].window.windowID);
            return w != nullptr && w->is_popup();
        }
    }
    return false;
}

std::optional<Event> SdlDriver::handle(const SDL_Event& event) {
    if (event.type == SDL_USEREVENT && event.user.code == kSettingsChangedCode) {
        Event changed;
        changed.kind = EventKind::SettingsChanged;
        return changed;
    }
    if (event.type == SDL_WINDOWEVENT && is_popup_focus_change(event.window)) {
        return std::nullopt;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (SdlWindow* w = find(event.window.windowID)) {
            w->refresh();
        }
    }
    if (const SdlWindow* w =
            event.type == SDL_WINDOWEVENT ? find(event.window.windowID) : nullptr) {
        backend_->window_event(w->native(), event.window);
    }
    if (event.type == SDL_SYSWMEVENT) {
        backend_->observe(*event.syswm.msg);
        return moved(*event.syswm.msg);
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIT_TEST) {
        if (SdlWindow* w = find(event.window.windowID)) {
            backend_->caption_drag_handed(w->native());
        }
        return std::nullopt;
    }
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        held_ = event.key.keysym.mod;
    }
    auto translated = translate_event(event, held_);
    if (translated && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)) {
        translated->native = backend_->native_key(event.type == SDL_KEYDOWN);
    }
    return translated;
}

std::optional<Event> SdlDriver::moved(const SDL_SysWMmsg& message) {
    for (auto& [id, w] : windows_) {
        if (w->is_popup() || !backend_->configures(message, w->native())) {
            continue;
        }
        const std::optional<SDL_Point> place = backend_->screen_position(w->native());
        if (!place || !w->report_place(*place)) {
            return std::nullopt;
        }
        Event event;
        event.kind = EventKind::Moved;
        event.window = id;
        event.x = place->x;
        event.y = place->y;
        return event;
    }
    return std::nullopt;
}

bool SdlDriver::begin_keyboard_move(NativeWindow window) {
    SdlWindow* w = find(window);
    return w != nullptr && !w->is_popup() && backend_->begin_keyboard_move(w->native());
}

std::optional<Event> SdlDriver::wait_event(std::optional<std::chrono::milliseconds> timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
    while (true) {
        SDL_Event event;
        int got = 0;
        if (timeout) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return poll_event();
            }
            got = SDL_WaitEventTimeout(
                &event, static_cast<int>(std::min<long long>(left.count(), 24LL * 60 * 60 * 1000)));
        } else {
            got = SDL_WaitEvent(&event);
        }
        if (got == 0 || (event.type == SDL_USEREVENT && event.user.code != kSettingsChangedCode)) {
            // The timeout passed, the wait failed (SDL_WaitEvent fails only when the event
            // system is gone) or wake() was called: nothing to give either way.
            return std::nullopt;
        }
        if (auto translated = handle(event)) {
            return translated;
        }
    }
}

void SdlDriver::wake() {
    // SDL_PushEvent is thread-safe and interrupts SDL's blocking wait in the display connection.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

std::optional<Event> SdlDriver::poll_event() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (auto translated = handle(event)) {
            return translated;
        }
    }
    return std::nullopt;
}

std::string SdlDriver::clipboard_text() const {
    return taken_text(SDL_GetClipboardText());
}

void SdlDriver::set_clipboard_text(const std::string& utf8) {
    SDL_SetClipboardText(utf8.c_str());
}

// SDL asks the owner of X's PRIMARY selection for its text and waits a bounded time for it.
std::string SdlDriver::primary_selection_text() const {
    return taken_text(SDL_GetPrimarySelectionText());
}

void SdlDriver::set_primary_selection_text(const std::string& utf8) {
    SDL_SetPrimarySelectionText(utf8.c_str());
}

void SdlDriver::start_text_input(NativeWindow window, PixelRect caret) {
    if (find(window) == nullptr) {
        return;
    }
    // SDL places the input method's window at this rectangle of the focused window.
    SDL_Rect rect{caret.x, caret.y, caret.width, caret.height};
    SDL_SetTextInputRect(&rect);
    if (SDL_IsTextInputActive() == SDL_FALSE) {
        SDL_StartTextInput();
    }
}

void SdlDriver::stop_text_input() {
    // Text input itself stays on, so that plain keys keep arriving as characters for windows
    // without a caret; only an unfinished composition is abandoned.
    SDL_ClearComposition();
}

}  // namespace plat::driver::sdl
