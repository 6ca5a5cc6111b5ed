#include "platform/driver/sdl/x11/x11_settings_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>

namespace plat::driver::sdl {

namespace {

// The property is refused above this size: a settings manager's is a few kilobytes.
constexpr std::uint32_t kMaxPropertyBytes = 1 << 20;

// The atoms of `names`, asked for together (one round trip); nothing when any is missing.
template <std::size_t N>
std::optional<std::array<xcb_atom_t, N>> intern(xcb_connection_t* connection,
                                                const std::array<std::string, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()),
                                     names[i].c_str());
    }
    std::array<xcb_atom_t, N> atoms{};
    bool all = true;
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        all = all && reply != nullptr;
        atoms[i] = reply != nullptr ? reply->atom : XCB_NONE;
        std::free(reply);
    }
    return all ? std::optional(atoms) : std::nullopt;
}

// What of the settings the desktop's settings depend on, to tell a change that matters.
auto relevant(const XSettings& settings) {
    const auto copy = [&](const char* name) {
        const XSettingValue* value = settings.find(name);
        return value ? std::optional<XSettingValue>(*value) : std::nullopt;
    };
    return std::make_tuple(copy("Net/ThemeName"), copy("Gtk/CursorThemeSize"),
                           copy("Gtk/CursorThemeName"));
}

}  // namespace

struct X11SettingsWatcher::Connection {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t selection = XCB_NONE;  // _XSETTINGS_S<screen>
    xcb_atom_t property = XCB_NONE;   // _XSETTINGS_SETTINGS
    xcb_atom_t manager = XCB_NONE;    // MANAGER
    xcb_window_t owner = XCB_NONE;    // The selection's owner as last seen; none while none.

    ~Connection() {
        if (connection != nullptr) {
            xcb_disconnect(connection);
        }
    }
};

std::unique_ptr<X11SettingsWatcher> X11SettingsWatcher::start(std::function<void()> changed) {
    auto connection = std::make_unique<Connection>();
    int screen_number = 0;
    connection->connection = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection->connection) != 0) {
        return nullptr;
    }
    xcb_connection_t* c = connection->connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen_number && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return nullptr;
    }
    connection->root = screens.data->root;
    const auto atoms = intern<3>(
        c, {"_XSETTINGS_S" + std::to_string(screen_number), "_XSETTINGS_SETTINGS", "MANAGER"});
    if (!atoms) {
        return nullptr;
    }
    connection->selection = (*atoms)[0];
    connection->property = (*atoms)[1];
    connection->manager = (*atoms)[2];
    // A new owner announces itself with a MANAGER client message to the root window, sent with
    // the structure-notify mask.
    const std::uint32_t root_events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, connection->root, XCB_CW_EVENT_MASK, &root_events);

    std::unique_ptr<X11SettingsWatcher> watcher(
        new X11SettingsWatcher(std::move(connection), nullptr));
    if (!watcher->thread_.open()) {
        return nullptr;
    }
    // The settings at start are no change: the callback is given only after they are read.
    watcher->follow_owner();
    watcher->changed_ = std::move(changed);
    xcb_flush(c);
    watcher->thread_.start([raw = watcher.get()] { raw->run(); });
    return watcher;
}

X11SettingsWatcher::X11SettingsWatcher(std::unique_ptr<Connection> connection,
                                       std::function<void()> changed)
    : connection_(std::move(connection)), changed_(std::move(changed)) {}

X11SettingsWatcher::~X11SettingsWatcher() {
    thread_.stop();
}

DesktopSettings X11SettingsWatcher::over(const DesktopSettings& own) const {
    std::lock_guard lock(mutex_);
    return settings_.over(own);
}

void X11SettingsWatcher::follow_owner() {
    xcb_connection_t* c = connection_->connection;
    // The server is held while the owner is asked for and its events are selected, so that an
    // owner cannot go between the two unseen, as every client of the X settings must.
    xcb_grab_server(c);
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, connection_->selection), nullptr);
    connection_->owner = reply != nullptr ? reply->owner : XCB_NONE;
    std::free(reply);
    if (connection_->owner != XCB_NONE) {
        const std::uint32_t owner_events =
            XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, connection_->owner, XCB_CW_EVENT_MASK, &owner_events);
    }
    xcb_ungrab_server(c);
    read_settings();
}

void X11SettingsWatcher::read_settings() {
    xcb_connection_t* c = connection_->connection;
    XSettings read;
    if (connection_->owner != XCB_NONE) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c,
            xcb_get_property(c, 0, connection_->owner, connection_->property, connection_->property,
                             0, kMaxPropertyBytes / 4),
            nullptr);
        // Anything but a whole property of the right type and format counts as no settings (an
        // owner that went away answers with an error, and no reply).
        if (reply != nullptr && reply->type == connection_->property && reply->format == 8 &&
            reply->bytes_after == 0) {
            const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(reply));
            const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply));
            if (auto parsed = XSettings::parse({bytes, length})) {
                read = std::move(parsed).value();
            }
        }
        std::free(reply);
    }
    bool differs = false;
    {
        std::lock_guard lock(mutex_);
        differs = relevant(read) != relevant(settings_);
        settings_ = std::move(read);
    }
    if (differs && changed_) {
        changed_();
    }
}

void X11SettingsWatcher::handle(const void* raw) {
    const auto* event = static_cast<const xcb_generic_event_t*>(raw);
    switch (event->response_type & 0x7F) {
        case XCB_CLIENT_MESSAGE: {
            const auto* message = static_cast<const xcb_client_message_event_t*>(raw);
            if (message->type == connection_->manager && message->format == 32 &&
                message->data.data32[1] == connection_->selection) {
                follow_owner();
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = static_cast<const xcb_property_notify_event_t*>(raw);
            if (notify->window == connection_->owner && notify->atom == connection_->property) {
                read_settings();
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* notify = static_cast<const xcb_destroy_notify_event_t*>(raw);
            if (notify->window == connection_->owner) {
                // Another owner may have taken the selection already.
                follow_owner();
            }
            break;
        }
        default:
            // Errors of requests to an owner that has just gone, and other events of the windows
            // watched, say nothing more.
            break;
    }
}

void X11SettingsWatcher::run() {
    xcb_connection_t* c = connection_->connection;
    pollfd watched[2] = {{xcb_get_file_descriptor(c), POLLIN, 0},
                         {thread_.stop_descriptor(), POLLIN, 0}};
    while (xcb_connection_has_error(c) == 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            handle(event);
            std::free(event);
        }
        xcb_flush(c);
        if (poll(watched, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        if (watched[1].revents != 0) {
            return;
        }
    }
}

}  // namespace plat::driver::sdl
