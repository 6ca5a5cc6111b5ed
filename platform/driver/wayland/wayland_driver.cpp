#include "platform/driver/wayland/wayland_driver.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/draw/display_scale.h"

namespace plat::driver::wayland {
namespace {

using Millis = std::chrono::milliseconds;

Millis steady_now() {
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

// The poll() timeout until `deadline` (nothing: no limit), at least 0.
int poll_timeout(std::optional<Millis> deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left = (*deadline - steady_now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

bool is_mouse(EventKind kind) {
    return kind == EventKind::MouseMove || kind == EventKind::MouseDown ||
           kind == EventKind::MouseUp;
}

}  // namespace

Result<std::unique_ptr<WaylandDriver>> WaylandDriver::create() {
    auto display = WaylandDisplay::connect();
    if (!display) {
        return display.error();
    }
    const int wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_fd < 0) {
        return Error{std::string("cannot make the wake-up descriptor: ") + std::strerror(errno)};
    }
    // A program that stops reading the clipboard's pipe must not end this one: the write fails
    // with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    draw::set_desktop_scale(display.value()->desktop_scale());
    std::unique_ptr<WaylandDriver> driver(new WaylandDriver(std::move(display).value(), wake_fd));
    // The seat's devices, so that the first window already has its keyboard.
    if (wl_display_roundtrip(driver->display_->display()) < 0) {
        return Error{"the Wayland compositor closed the connection at start-up"};
    }
    return driver;
}

WaylandDriver::WaylandDriver(std::unique_ptr<WaylandDisplay> display, int wake_fd)
    : display_(std::move(display)),
      wake_fd_(wake_fd),
      scale_(draw::display_scale(), display_->viewporter() != nullptr
                                        ? SurfaceScale::Viewporter::Offered
                                        : SurfaceScale::Viewporter::Absent) {
    if (wl_seat* seat = display_->seat()) {
        if (display_->data_device_manager() != nullptr) {
            clipboard_ = std::make_unique<WaylandClipboard>(display_->display(),
                                                            display_->data_device_manager(), seat);
        }
        if (display_->primary_selection_manager() != nullptr) {
            primary_selection_ = std::make_unique<WaylandPrimarySelection>(
                display_->display(), display_->primary_selection_manager(), seat);
        }
        if (display_->text_input_manager() != nullptr) {
            text_input_ =
                std::make_unique<WaylandTextInput>(display_->text_input_manager(), seat, sink());
        }
        if (display_->activation() != nullptr) {
            activation_ = std::make_unique<WaylandActivation>(display_->activation(), seat, sink());
        }
        display_->watch_seat(
            [this](std::uint32_t capabilities) { seat_capabilities(capabilities); });
    }
    // An output's new scale reaches the windows on it.
    display_->watch_outputs([this] {
        for (auto& [id, window] : windows_) {
            window->follow_outputs();
        }
    });
}

WaylandDriver::~WaylandDriver() {
    display_->watch_seat(nullptr);
    display_->watch_outputs(nullptr);
    windows_.clear();
    keyboard_.reset();
    pointer_.reset();
    clipboard_.reset();
    primary_selection_.reset();
    activation_.reset();
    text_input_.reset();
    close(wake_fd_);
}

Result<std::unique_ptr<Driver>> create_wayland_driver() {
    auto driver = WaylandDriver::create();
    if (!driver) {
        return driver.error();
    }
    return std::unique_ptr<Driver>(std::move(driver).value());
}

void WaylandDriver::seat_capabilities(std::uint32_t capabilities) {
    // A device that comes and goes (a virtual keyboard) is taken anew each time it comes.
    const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (keyboard && !keyboard_) {
        keyboard_ = std::make_unique<WaylandKeyboard>(display_->seat(), sink());
    } else if (!keyboard) {
        keyboard_.reset();
    }
    if (pointer && !pointer_) {
        pointer_ = std::make_unique<WaylandPointer>(display_->seat(), display_->compositor(),
                                                    display_->shm(), sink());
        if (pointer_style_) {
            pointer_->set_style(pointer_style_->first, pointer_style_->second);
        }
    } else if (!pointer) {
        pointer_.reset();
    }
}

PixelRect WaylandDriver::screen_bounds() const {
    // The compositor shows no window where it is asked to; the screen is the greatest output,
    // in the program's pixels, for the platform's own bookkeeping of where windows are.
    return PixelRect{0, 0, static_cast<int>(display_->logical_width() * scale_.scale()),
                     static_cast<int>(display_->logical_height() * scale_.scale())};
}

WaylandWindow* WaylandDriver::find(NativeWindow window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.get();
}

Result<NativeWindow> WaylandDriver::create_window(const WindowSpec& wanted) {
    const NativeWindow id = next_id_++;
    auto window = WaylandWindow::create(id, wanted, find(wanted.owner), *display_,
                                        WaylandWindow::scale_for(*display_, wanted.scale), *this);
    if (!window) {
        return window.error();
    }
    windows_[id] = std::move(window).value();
    return id;
}

void WaylandDriver::destroy_window(NativeWindow window) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) {
        return;
    }
    hide_popups_of(*found->second);
    for (auto& [id, other] : windows_) {
        if (other->owner() == found->second.get()) {
            other->forget_owner();
        }
    }
    windows_.erase(found);
    // Events already read for the window name a window that is gone.
    std::erase_if(events_, [window](const Queued& q) { return q.event.window == window; });
}

void WaylandDriver::hide_popups_of(const WaylandWindow& owner) {
    for (auto& [id, other] : windows_) {
        if (other->is_popup() && other->owner() == &owner) {
            hide_popups_of(*other);
            other->hide();
        }
    }
}

int WaylandDriver::size_step(double scale) const {
    return WaylandWindow::scale_for(*display_, scale).size_step();
}

void WaylandDriver::set_bounds(NativeWindow window, PixelRect bounds) {
    if (WaylandWindow* w = find(window)) {
        w->set_bounds(bounds);
    }
}

void WaylandDriver::show(NativeWindow window, Visibility visibility) {
    if (WaylandWindow* w = find(window)) {
        if (visibility == Visibility::Shown) {
            w->show(display_->seat(), serial_);
        } else {
            hide_popups_of(*w);
            w->hide();
        }
    }
}

void WaylandDriver::minimize(NativeWindow window) {
    if (WaylandWindow* w = find(window)) {
        w->minimize();
    }
}

void WaylandDriver::restore(NativeWindow window) {
    if (WaylandWindow* w = find(window)) {
        w->restored();
        raise_and_focus(window);
    }
}

void WaylandDriver::raise_and_focus(NativeWindow window) {
    if (activation_ == nullptr || find(window) == nullptr) {
        return;
    }
    const WaylandWindow* from = find(input_window_);
    activation_->activate(window, from != nullptr ? from->surface() : nullptr, serial_);
}

void WaylandDriver::set_title(NativeWindow window, const std::string& utf8) {
    if (WaylandWindow* w = find(window)) {
        w->set_title(utf8);
    }
}

void WaylandDriver::set_drag_area(NativeWindow window, PixelRect caption) {
    if (WaylandWindow* w = find(window)) {
        w->set_drag_area(caption);
    }
}

void WaylandDriver::present(NativeWindow window, const draw::Surface& image) {
    if (WaylandWindow* w = find(window)) {
        w->present(image);
    }
}

void WaylandDriver::push(Event event) {
    if (event.kind == EventKind::ScaleChanged) {
        // Only the latest scale the compositor said counts (KWin says 1, then the output's scale,
        // as a window opens): the platform lays a window out once, and not at all for the scale
        // it is drawn at already.
        std::erase_if(events_, [&event](const Queued& q) {
            return q.event.kind == EventKind::ScaleChanged && q.event.window == event.window;
        });
        const WaylandWindow* w = find(event.window);
        if (w == nullptr || std::abs(w->drawn_scale() - event.scale) < 1e-6) {
            return;
        }
    }
    if (is_mouse(event.kind) && keyboard_) {
        event.modifiers = keyboard_->modifiers();
    }
    const bool input = is_mouse(event.kind) || event.kind == EventKind::KeyDown;
    if (input && event.window != 0) {
        input_window_ = event.window;
    }
    // A window that takes a click or a key is shown, whatever became of its minimising.
    const bool press = event.kind == EventKind::MouseDown || event.kind == EventKind::KeyDown;
    if (WaylandWindow* w = press ? find(event.window) : nullptr;
        w != nullptr && w->is_minimized()) {
        w->restored();
        Event restored;
        restored.kind = EventKind::Restored;
        restored.window = event.window;
        events_.push_back({restored, arrived_serial_});
    }
    events_.push_back({std::move(event), arrived_serial_});
}

std::optional<Event> WaylandDriver::take_event() {
    if (keyboard_) {
        keyboard_->repeat_due(steady_now());
    }
    if (events_.empty()) {
        return std::nullopt;
    }
    Event event = std::move(events_.front().event);
    // What the platform does now answers this event: a popup it opens grabs with this serial,
    // not with that of an input event that arrived after it (the release of the click that
    // opens a menu, when both came in one read).
    serial_ = events_.front().serial;
    events_.pop_front();
    if (event.kind == EventKind::ScaleChanged) {
        // The platform lays the window out at the new scale as it takes this event: its next
        // image comes at the new scale, and so does the arrow over it.
        if (WaylandWindow* window = find(event.window)) {
            window->set_scale(event.scale);
            if (pointer_) {
                pointer_->scale_changed(event.window);
            }
        }
    }
    return event;
}

bool WaylandDriver::dispatch(std::optional<Millis> timeout) {
    wl_display* display = display_->display();
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            display_->end_on_lost_connection();
        }
    }
    if (!events_.empty()) {
        wl_display_cancel_read(display);
        return true;
    }
    // A full socket (EAGAIN) is sent on when poll() says there is room in it again.
    const bool all_sent = wl_display_flush(display) >= 0;
    if (!all_sent && errno != EAGAIN) {
        wl_display_cancel_read(display);
        display_->end_on_lost_connection();
    }
    std::optional<Millis> deadline;
    if (timeout) {
        deadline = steady_now() + *timeout;
    }
    if (keyboard_) {
        if (const auto repeat = keyboard_->next_repeat()) {
            deadline = deadline ? std::min(*deadline, *repeat) : *repeat;
        }
    }
    pollfd fds[2] = {
        {wl_display_get_fd(display), static_cast<short>(POLLIN | (all_sent ? 0 : POLLOUT)), 0},
        {wake_fd_, POLLIN, 0}};
    const int got = poll(fds, 2, poll_timeout(deadline));
    if (got < 0 || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        wl_display_cancel_read(display);
        if (got < 0 && errno == EINTR) {
            return false;
        }
        display_->end_on_lost_connection();
    }
    bool woke = false;
    if ((fds[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        woke = read(wake_fd_, &count, sizeof count) == sizeof count;
    }
    if ((fds[0].revents & POLLIN) != 0) {
        if (wl_display_read_events(display) < 0) {
            display_->end_on_lost_connection();
        }
    } else {
        wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) {
        display_->end_on_lost_connection();
    }
    // Woken, or the time passed: the wait is over. Otherwise the connection was read or took
    // more requests, and the caller waits on.
    return !events_.empty() || (!woke && got > 0);
}

std::optional<Event> WaylandDriver::wait_event(std::optional<Millis> timeout) {
    const std::optional<Millis> deadline =
        timeout ? std::optional<Millis>(steady_now() + *timeout) : std::nullopt;
    while (true) {
        if (auto event = take_event()) {
            return event;
        }
        std::optional<Millis> left;
        if (deadline) {
            left = std::max(Millis(0), *deadline - steady_now());
        }
        const bool read_something = dispatch(left);
        if (auto event = take_event()) {
            return event;
        }
        const bool timed_out = deadline && steady_now() >= *deadline;
        // Only events from the compositor that gave the platform nothing (a configure, a
        // frame done) or a key repeat that fell due go round again.
        const bool repeat_due =
            keyboard_ && keyboard_->next_repeat() && *keyboard_->next_repeat() <= steady_now();
        if (timed_out || (!read_something && !repeat_due)) {
            return std::nullopt;
        }
    }
}

std::optional<Event> WaylandDriver::poll_event() {
    if (auto event = take_event()) {
        return event;
    }
    dispatch(Millis(0));
    return take_event();
}

void WaylandDriver::wake() {
    // eventfd writes are atomic and thread-safe; a full counter still leaves it readable.
    const std::uint64_t one = 1;
    const ssize_t written = write(wake_fd_, &one, sizeof one);
    static_cast<void>(written);
}

std::string WaylandDriver::clipboard_text() const {
    return clipboard_ ? clipboard_->text() : Driver::clipboard_text();
}

void WaylandDriver::start_text_input(NativeWindow window, PixelRect caret) {
    if (text_input_ != nullptr && find(window) != nullptr) {
        text_input_->start(window, caret);
    }
}

void WaylandDriver::stop_text_input() {
    if (text_input_ != nullptr) {
        text_input_->stop();
    }
}

void WaylandDriver::set_clipboard_text(const std::string& utf8) {
    if (clipboard_) {
        clipboard_->set_text(utf8, serial_);
    } else {
        Driver::set_clipboard_text(utf8);
    }
}

std::string WaylandDriver::primary_selection_text() const {
    return primary_selection_ ? primary_selection_->text() : std::string();
}

void WaylandDriver::set_primary_selection_text(const std::string& utf8) {
    if (primary_selection_) {
        primary_selection_->set_text(utf8, serial_);
    }
}

void WaylandDriver::set_pointer_style(int size, const std::string& theme) {
    pointer_style_ = std::pair(size, theme);
    if (pointer_) {
        pointer_->set_style(size, theme);
    }
}

}  // namespace plat::driver::wayland
