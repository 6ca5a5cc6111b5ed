/*
 * Simulates a display behind one mutex: a map from window id to state, a stacking list of the same
 * ids with the topmost first, an event queue and a virtual clock. Input calls build an Event and
 * hand it to push, which queues it and wakes waiters; wait_event and poll_event take events off
 * the front. The mutex is not recursive, so raise_locked and window_at rely on their caller's
 * lock, while push and focused_window take it themselves and are called only with it released.
 */
#include "platform/driver/headless/headless_driver.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace plat::driver::headless {
namespace {

// Opaque, like the window pixels that screenshot draws over it.
constexpr draw::Pixel kDesktopColor = 0xFF008080u;

// The right and bottom edges are outside: x = 10 with width 5 covers 10 to 14, so windows side by
// side share no point. An empty rectangle contains nothing.
bool inside(const PixelRect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

}  // namespace

HeadlessDriver::HeadlessDriver() : HeadlessDriver(Config{}) {}

HeadlessDriver::HeadlessDriver(Config config) : config_(std::move(config)) {
    // change_settings normalizes too, so desktop_settings returns normalized values from the
    // start.
    config_.settings = normalized(config_.settings);
}

PixelRect HeadlessDriver::work_area(PixelRect) const {
    // Only config_.settings changes after construction, so the other fields are read without the
    // lock.
    return config_.work_area;
}

Result<NativeWindow> HeadlessDriver::create_window(const WindowSpec& wanted) {
    std::lock_guard lock(mutex_);
    // A refusal is used up by one call and takes no id; the call after it succeeds.
    if (refusal_) {
        Error refused{*refusal_};
        refusal_.reset();
        return refused;
    }
    // Ids count up from 1, which leaves 0 to mean no window, and destroy_window does not give them
    // back.
    const NativeWindow id = next_window_++;
    WindowState state;
    state.bounds = wanted.bounds;
    state.created_at = wanted.bounds;
    state.title = wanted.title;
    state.role = wanted.role;
    // The new window is not in the map yet, so it cannot be its own owner. The resulting owner <
    // id is what lets the recursion in raise_locked end.
    state.owner = windows_.count(wanted.owner) ? wanted.owner : 0;
    assert(state.owner < id);
    state.scale = wanted.scale;
    if (wanted.icon != nullptr) {
        state.icon = *wanted.icon;
    }
    windows_[id] = std::move(state);
    // On top of the stack, but not yet visible or focused: that takes show and raise_and_focus.
    z_order_.insert(z_order_.begin(), id);
    return id;
}

// The id must leave the map and the stacking list together, as window_at, screenshot and
// raise_locked look up stacked ids with at(), which throws for a missing one. Focus falls to no
// window rather than to the next one down.
void HeadlessDriver::destroy_window(NativeWindow window) {
    std::lock_guard lock(mutex_);
    windows_.erase(window);
    std::erase(z_order_, window);
    if (focused_ == window) {
        focused_ = 0;
    }
    // Without this, later mouse events would still go to the destroyed window's id.
    if (mouse_grab_ == window) {
        mouse_grab_ = 0;
    }
}

void HeadlessDriver::set_bounds(NativeWindow window, PixelRect bounds) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        const PixelRect& old = found->second.bounds;
        // Compared before the assignment below, because old refers to the stored bounds. Setting
        // equal bounds counts as no move, and no event is queued, unlike in move_by_desktop.
        if (old.x != bounds.x || old.y != bounds.y || old.width != bounds.width ||
            old.height != bounds.height) {
            ++found->second.moves;
        }
        found->second.bounds = bounds;
    }
}

void HeadlessDriver::show(NativeWindow window, Visibility visibility) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        // Changes neither the minimized flag nor the stacking: a window is drawn and hit by the
        // mouse only when it is visible and not minimized.
        found->second.visible = visibility == Visibility::Shown;
    }
}

void HeadlessDriver::minimize(NativeWindow window) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        found->second.minimized = true;
    }
}

void HeadlessDriver::restore(NativeWindow window) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        found->second.minimized = false;
    }
}

void HeadlessDriver::raise_and_focus(NativeWindow window) {
    std::lock_guard lock(mutex_);
    // An unknown id leaves the present focus as it is.
    if (!windows_.count(window)) {
        return;
    }
    raise_locked(window);
    focused_ = window;
}

void HeadlessDriver::raise(NativeWindow window) {
    std::lock_guard lock(mutex_);
    if (windows_.count(window)) {
        raise_locked(window);
    }
}

// Example, topmost first: in 4, 2, 3, 1, window 1 owns 2 and 3. Raising 1 gives 1, 4, 2, 3; then
// raising 3 gives 3, 1, 4, 2, and raising 2 gives 2, 3, 1, 4.
void HeadlessDriver::raise_locked(NativeWindow window) {
    std::erase(z_order_, window);
    z_order_.insert(z_order_.begin(), window);
    if (!config_.relates_owners) {
        return;
    }
    // Collected first, because the recursive calls rearrange z_order_ and would invalidate a loop
    // running over it.
    std::vector<NativeWindow> owned;
    for (NativeWindow id : z_order_) {
        if (windows_.at(id).owner == window) {
            owned.push_back(id);
        }
    }
    // Bottom one first, so that each lands above the one that was below it. The recursion ends,
    // as the owner relation has no cycles.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        raise_locked(*it);
    }
}

void HeadlessDriver::set_title(NativeWindow window, const std::string& utf8) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        found->second.title = utf8;
    }
}

void HeadlessDriver::set_icon(NativeWindow window, const draw::Surface& image) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        found->second.icon = image;
    }
}

void HeadlessDriver::set_drag_area(NativeWindow window, PixelRect caption) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        found->second.drag_area = caption;
    }
}

void HeadlessDriver::present(NativeWindow window, const draw::Surface& image) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        // Stored for hidden and minimized windows too, so the picture is there once they are
        // shown.
        found->second.image = image;
    }
}

// Queued events come first, even after the session is over. On an empty queue a live hook runs
// before the timeout is looked at; only without one does the call give Quit, time out or block.
std::optional<Event> HeadlessDriver::wait_event(std::optional<std::chrono::milliseconds> timeout) {
    std::unique_lock lock(mutex_);
    // The timeout runs on the virtual clock: it passes only when advance() moves the clock.
    const auto deadline = timeout ? std::optional(now_ + *timeout) : std::nullopt;
    while (events_.empty()) {
        if (idle_hook_ && !session_over_) {
            // Runs as a copy with the lock released: the hook may call methods that lock, or
            // replace itself through set_idle_hook.
            auto hook = idle_hook_;
            lock.unlock();
            const bool more = hook();
            lock.lock();
            if (!more) {
                session_over_ = true;
                // Looks at the queue again, so events the hook injected before returning false are
                // delivered ahead of Quit.
                continue;
            }
            if (events_.empty()) {
                // The hook may have acted on the program directly (posted a message, read its
                // state, moved the clock): the caller looks at its own queue before waiting
                // again.
                return std::nullopt;
            }
            break;
        }
        // Quit is made here and not queued, so each further wait on an empty queue gives it again
        // until set_idle_hook starts a new session.
        if (session_over_) {
            Event quit;
            quit.kind = EventKind::Quit;
            return quit;
        }
        // With the clock at 20 ms and a timeout of 100 ms the deadline is 120 ms: advancing by 50
        // wakes the wait at 70 and it blocks again, and another 50 ends it. A zero timeout ends at
        // once.
        if (deadline && now_ >= *deadline) {
            return std::nullopt;
        }
        // Releases the lock while blocked; the loop checks everything again after a wake, which
        // may be spurious.
        ready_.wait(lock);
    }
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

// Does not run the idle hook or produce Quit; an empty queue simply gives nothing.
std::optional<Event> HeadlessDriver::poll_event() {
    std::lock_guard lock(mutex_);
    if (events_.empty()) {
        return std::nullopt;
    }
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

std::chrono::milliseconds HeadlessDriver::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void HeadlessDriver::advance(std::chrono::milliseconds step) {
    if (step.count() <= 0) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        now_ += step;
    }
    // Wakes every waiter, since each has its own deadline to compare with the new time.
    ready_.notify_all();
}

void HeadlessDriver::start_text_input(NativeWindow, PixelRect) {
    std::lock_guard lock(mutex_);
    // Only a record for text_input_active: type_text and compose_text queue their events whatever
    // it says.
    text_input_ = true;
}

void HeadlessDriver::stop_text_input() {
    std::lock_guard lock(mutex_);
    text_input_ = false;
}

std::string HeadlessDriver::primary_selection_text() const {
    std::lock_guard lock(mutex_);
    return primary_selection_;
}

void HeadlessDriver::set_primary_selection_text(const std::string& utf8) {
    std::lock_guard lock(mutex_);
    // A display without a primary selection keeps nothing, as driver.h's default does.
    if (config_.primary_selection) {
        primary_selection_ = utf8;
    }
}

void HeadlessDriver::refuse_next_window(std::string reason) {
    std::lock_guard lock(mutex_);
    // A second call before the next create_window replaces the reason rather than adding another
    // refusal.
    refusal_ = std::move(reason);
}

// The lock is released before notifying, so a woken waiter can take it straight away.
void HeadlessDriver::push(Event event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    ready_.notify_all();
}

// Queues the event as given: an injected MouseDown, for instance, sets no grab and gets no target
// filled in.
void HeadlessDriver::inject(Event event) {
    push(std::move(event));
}

void HeadlessDriver::key_down(unsigned virtual_key, Modifiers modifiers) {
    push_key(EventKind::KeyDown, virtual_key, modifiers);
}

void HeadlessDriver::key_up(unsigned virtual_key, Modifiers modifiers) {
    push_key(EventKind::KeyUp, virtual_key, modifiers);
}

void HeadlessDriver::push_key(EventKind kind, unsigned virtual_key, Modifiers modifiers) {
    Event event;
    event.kind = kind;
    event.key = virtual_key;
    event.modifiers = modifiers;
    // The target is fixed when the key is injected, so a later focus change does not redirect a
    // queued key. It is 0 when nothing has focus.
    event.window = focused_window();
    push(std::move(event));
}

void HeadlessDriver::press_key(unsigned virtual_key, Modifiers modifiers) {
    key_down(virtual_key, modifiers);
    key_up(virtual_key, modifiers);
}

void HeadlessDriver::type_text(const std::string& utf8) {
    push_text(EventKind::Text, utf8);
}

void HeadlessDriver::compose_text(const std::string& utf8) {
    push_text(EventKind::Composition, utf8);
}

// The whole string travels in one event, with no key events beside it.
void HeadlessDriver::push_text(EventKind kind, const std::string& utf8) {
    Event event;
    event.kind = kind;
    event.text = utf8;
    event.window = focused_window();
    push(std::move(event));
}

// Picks the target before updating the grab, so the release that ends a grab still reaches the
// window that took the press.
Event HeadlessDriver::mouse_event(EventKind kind, int x, int y, MouseButton button) {
    std::lock_guard lock(mutex_);
    NativeWindow target = mouse_grab_ ? mouse_grab_ : window_at(x, y);
    const unsigned bit = 1u << static_cast<unsigned>(button);
    if (kind == EventKind::MouseDown) {
        buttons_down_ |= bit;
        // A second button pressed during a grab keeps the same window, as target is already the
        // grab. A press on the bare desktop stores 0, which means no grab.
        mouse_grab_ = target;
    } else if (kind == EventKind::MouseUp) {
        buttons_down_ &= ~bit;
        // With two buttons held, releasing one leaves the other's bit set and the grab in place;
        // only the last release ends it.
        if (buttons_down_ == 0) {
            mouse_grab_ = 0;
        }
    }
    Event event;
    event.kind = kind;
    event.window = target;
    event.button = button;
    // Coordinates become relative to the window: for one at (100, 50), the point (130, 45) gives
    // (30, -5). Values outside the window occur during a grab.
    if (auto found = windows_.find(target); found != windows_.end()) {
        event.x = x - found->second.bounds.x;
        event.y = y - found->second.bounds.y;
    }
    return event;
}

void HeadlessDriver::mouse_move(int x, int y) {
    // Left merely fills the parameter: a move changes no held button.
    push(mouse_event(EventKind::MouseMove, x, y, MouseButton::Left));
}

void HeadlessDriver::mouse_down(int x, int y, MouseButton button) {
    push(mouse_event(EventKind::MouseDown, x, y, button));
}

void HeadlessDriver::mouse_up(int x, int y, MouseButton button) {
    push(mouse_event(EventKind::MouseUp, x, y, button));
}

void HeadlessDriver::click(int x, int y, MouseButton button) {
    mouse_move(x, y);
    mouse_down(x, y, button);
    mouse_up(x, y, button);
}

// Only asks: the window stays until the program calls destroy_window.
void HeadlessDriver::request_close(NativeWindow window) {
    Event event;
    event.kind = EventKind::CloseRequested;
    event.window = window;
    push(std::move(event));
}

bool HeadlessDriver::begin_keyboard_move(NativeWindow window) {
    std::lock_guard lock(mutex_);
    const auto found = windows_.find(window);
    if (found == windows_.end() || !config_.keyboard_moves) {
        return false;
    }
    ++found->second.keyboard_moves;
    return true;
}

// Keeps the size and leaves the moves count alone, which is for set_bounds. The event carries the
// screen position, not one relative to the window; an unknown window gets no event.
void HeadlessDriver::move_by_desktop(NativeWindow window, int x, int y) {
    {
        std::lock_guard lock(mutex_);
        const auto found = windows_.find(window);
        if (found == windows_.end()) {
            return;
        }
        found->second.bounds.x = x;
        found->second.bounds.y = y;
    }
    Event event;
    event.kind = EventKind::Moved;
    event.window = window;
    event.x = x;
    event.y = y;
    push(std::move(event));
}

void HeadlessDriver::change_scale(NativeWindow window, double scale) {
    {
        std::lock_guard lock(mutex_);
        const auto found = windows_.find(window);
        if (found == windows_.end()) {
            return;
        }
        // Stored before the event is queued, so whoever receives it already finds the new scale in
        // window_state. The bounds stay as they are.
        found->second.scale = scale;
    }
    Event event;
    event.kind = EventKind::ScaleChanged;
    event.window = window;
    event.scale = scale;
    push(std::move(event));
}

void HeadlessDriver::change_settings(const DesktopSettings& settings) {
    {
        std::lock_guard lock(mutex_);
        config_.settings = normalized(settings);
    }
    // Carries no settings: the receiver reads desktop_settings, which gives the latest ones even
    // if several changes are queued.
    Event event;
    event.kind = EventKind::SettingsChanged;
    push(std::move(event));
}

void HeadlessDriver::set_pointer_style(int size, const std::string& theme) {
    std::lock_guard lock(mutex_);
    pointer_style_ = std::pair(size, theme);
}

std::optional<std::pair<int, std::string>> HeadlessDriver::pointer_style() const {
    std::lock_guard lock(mutex_);
    return pointer_style_;
}

DesktopSettings HeadlessDriver::desktop_settings() const {
    std::lock_guard lock(mutex_);
    return config_.settings;
}

void HeadlessDriver::set_idle_hook(std::function<bool()> hook) {
    std::lock_guard lock(mutex_);
    idle_hook_ = std::move(hook);
    // A new hook revives a session that an earlier hook ended.
    session_over_ = false;
}

// Hidden and minimized windows let the point through to the ones below; 0 means the bare desktop.
NativeWindow HeadlessDriver::window_at(int x, int y) const {
    for (NativeWindow id : z_order_) {
        const WindowState& state = windows_.at(id);
        if (state.visible && !state.minimized && inside(state.bounds, x, y)) {
            return id;
        }
    }
    return 0;
}

draw::Surface HeadlessDriver::screenshot() const {
    std::lock_guard lock(mutex_);
    draw::Surface screen(config_.screen.width, config_.screen.height, kDesktopColor);
    // From the bottom up, so higher windows overwrite lower ones.
    for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
        const WindowState& state = windows_.at(*it);
        if (!state.visible || state.minimized) {
            continue;
        }
        // Follows the presented image's size, not the bounds, which may have changed since the
        // last present.
        for (int y = 0; y < state.image.height; ++y) {
            // Turns screen coordinates into picture coordinates. With the screen at y = 0 and a
            // window at y = -10, rows 0 to 9 are skipped and row 10 lands on row 0.
            const int sy = state.bounds.y + y - config_.screen.y;
            if (sy < 0 || sy >= screen.height) {
                continue;
            }
            for (int x = 0; x < state.image.width; ++x) {
                const int sx = state.bounds.x + x - config_.screen.x;
                if (sx >= 0 && sx < screen.width) {
                    // Forces full alpha, so 0x00123456 is stored as 0xFF123456 and nothing blends
                    // with what lies below.
                    screen.at(sx, sy) = state.image.at(x, y) | 0xFF000000u;
                }
            }
        }
    }
    return screen;
}

std::vector<NativeWindow> HeadlessDriver::windows_top_first() const {
    std::lock_guard lock(mutex_);
    return z_order_;
}

std::optional<HeadlessDriver::WindowState> HeadlessDriver::window_state(NativeWindow window) const {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(window);
    if (found == windows_.end()) {
        return std::nullopt;
    }
    // A copy, images included, so it stays valid after the window changes or is destroyed.
    return found->second;
}

NativeWindow HeadlessDriver::focused_window() const {
    std::lock_guard lock(mutex_);
    return focused_;
}

bool HeadlessDriver::text_input_active() const {
    std::lock_guard lock(mutex_);
    return text_input_;
}

}  // namespace plat::driver::headless
