#include "platform/driver/desktop/portal_reader.h"

#include <dbus/dbus.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace plat::driver::desktop {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
// The namespaces whose keys PortalValues follows.
constexpr std::array<const char*, 5> kNamespaces{
    "org.gnome.desktop.a11y.interface", "org.gnome.desktop.interface", "org.freedesktop.appearance",
    "org.kde.kdeglobals.General",       "org.kde.kcminputrc.Mouse",
};

// The D-Bus calls the reader needs, from libdbus-1 loaded at run time.
struct DbusCalls {
    void* library = nullptr;
    decltype(&dbus_error_init) error_init = nullptr;
    decltype(&dbus_error_free) error_free = nullptr;
    decltype(&dbus_connection_open_private) open_private = nullptr;
    decltype(&dbus_bus_register) bus_register = nullptr;
    decltype(&dbus_connection_set_exit_on_disconnect) set_exit_on_disconnect = nullptr;
    decltype(&dbus_connection_close) connection_close = nullptr;
    decltype(&dbus_connection_unref) connection_unref = nullptr;
    decltype(&dbus_bus_add_match) add_match = nullptr;
    decltype(&dbus_connection_get_unix_fd) get_unix_fd = nullptr;
    decltype(&dbus_connection_read_write) read_write = nullptr;
    decltype(&dbus_connection_pop_message) pop_message = nullptr;
    decltype(&dbus_connection_get_is_connected) is_connected = nullptr;
    decltype(&dbus_message_is_signal) is_signal = nullptr;
    decltype(&dbus_message_new_method_call) new_method_call = nullptr;
    decltype(&dbus_message_append_args) append_args = nullptr;
    decltype(&dbus_message_set_auto_start) set_auto_start = nullptr;
    decltype(&dbus_connection_send) send = nullptr;
    decltype(&dbus_connection_flush) flush = nullptr;
    decltype(&dbus_message_get_type) message_type = nullptr;
    decltype(&dbus_message_get_reply_serial) reply_serial = nullptr;
    decltype(&dbus_message_get_sender) sender = nullptr;
    decltype(&dbus_message_unref) message_unref = nullptr;
    decltype(&dbus_message_iter_init) iter_init = nullptr;
    decltype(&dbus_message_iter_get_arg_type) iter_arg_type = nullptr;
    decltype(&dbus_message_iter_recurse) iter_recurse = nullptr;
    decltype(&dbus_message_iter_get_basic) iter_get_basic = nullptr;
    decltype(&dbus_message_iter_next) iter_next = nullptr;

    template <class F>
    bool bind(F& out, const char* name) {
        out = reinterpret_cast<F>(dlsym(library, name));
        return out != nullptr;
    }

    bool load() {
        library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
        return library && bind(error_init, "dbus_error_init") &&
               bind(error_free, "dbus_error_free") &&
               bind(open_private, "dbus_connection_open_private") &&
               bind(bus_register, "dbus_bus_register") &&
               bind(set_exit_on_disconnect, "dbus_connection_set_exit_on_disconnect") &&
               bind(connection_close, "dbus_connection_close") &&
               bind(connection_unref, "dbus_connection_unref") &&
               bind(add_match, "dbus_bus_add_match") &&
               bind(get_unix_fd, "dbus_connection_get_unix_fd") &&
               bind(read_write, "dbus_connection_read_write") &&
               bind(pop_message, "dbus_connection_pop_message") &&
               bind(is_connected, "dbus_connection_get_is_connected") &&
               bind(is_signal, "dbus_message_is_signal") &&
               bind(new_method_call, "dbus_message_new_method_call") &&
               bind(append_args, "dbus_message_append_args") &&
               bind(set_auto_start, "dbus_message_set_auto_start") &&
               bind(send, "dbus_connection_send") && bind(flush, "dbus_connection_flush") &&
               bind(message_type, "dbus_message_get_type") &&
               bind(reply_serial, "dbus_message_get_reply_serial") &&
               bind(sender, "dbus_message_get_sender") &&
               bind(message_unref, "dbus_message_unref") &&
               bind(iter_init, "dbus_message_iter_init") &&
               bind(iter_arg_type, "dbus_message_iter_get_arg_type") &&
               bind(iter_recurse, "dbus_message_iter_recurse") &&
               bind(iter_get_basic, "dbus_message_iter_get_basic") &&
               bind(iter_next, "dbus_message_iter_next");
    }

    ~DbusCalls() {
        if (library) {
            dlclose(library);
        }
    }
};

// The value inside a variant the iterator is on; an unexpected type gives std::monostate.
PortalValue value_of(DbusCalls& dbus, DBusMessageIter* at) {
    if (dbus.iter_arg_type(at) != DBUS_TYPE_VARIANT) {
        return {};
    }
    DBusMessageIter inner;
    dbus.iter_recurse(at, &inner);
    // The portal's older Read wraps the value in one more variant.
    if (dbus.iter_arg_type(&inner) == DBUS_TYPE_VARIANT) {
        return value_of(dbus, &inner);
    }
    switch (dbus.iter_arg_type(&inner)) {
        case DBUS_TYPE_BOOLEAN: {
            dbus_bool_t b = FALSE;
            dbus.iter_get_basic(&inner, &b);
            return b != FALSE;
        }
        case DBUS_TYPE_UINT32: {
            dbus_uint32_t u = 0;
            dbus.iter_get_basic(&inner, &u);
            return static_cast<std::uint32_t>(u);
        }
        case DBUS_TYPE_INT32: {
            dbus_int32_t i = 0;
            dbus.iter_get_basic(&inner, &i);
            return static_cast<std::int32_t>(i);
        }
        case DBUS_TYPE_DOUBLE: {
            double d = 0.0;
            dbus.iter_get_basic(&inner, &d);
            return d;
        }
        case DBUS_TYPE_STRING: {
            const char* s = nullptr;
            dbus.iter_get_basic(&inner, &s);
            return std::string(s ? s : "");
        }
        default:
            return {};
    }
}

// The string the iterator is on, then steps past it; empty for another type.
std::string next_string(DbusCalls& dbus, DBusMessageIter* at) {
    std::string out;
    if (dbus.iter_arg_type(at) == DBUS_TYPE_STRING) {
        const char* s = nullptr;
        dbus.iter_get_basic(at, &s);
        out = s ? s : "";
    }
    dbus.iter_next(at);
    return out;
}

// Asks a running portal for ReadAll of the namespaces the reader follows, without waiting for the
// answer: the reply comes to the reader's loop like any message, so that neither the reader nor
// the program's end ever waits on a portal that is slow to answer. The serial of the question,
// or 0 when none could be sent.
dbus_uint32_t ask_all(DbusCalls& dbus, DBusConnection* bus) {
    DBusMessage* call = dbus.new_method_call(kPortal, kPortalPath, kSettings, "ReadAll");
    if (!call) {
        return 0;
    }
    const char* const* names = kNamespaces.data();
    dbus.append_args(call, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &names,
                     static_cast<int>(kNamespaces.size()), DBUS_TYPE_INVALID);
    dbus.set_auto_start(call, FALSE);
    dbus_uint32_t serial = 0;
    if (!dbus.send(bus, call, &serial)) {
        serial = 0;
    }
    dbus.message_unref(call);
    dbus.flush(bus);
    return serial;
}

// ReadAll's a{sa{sv}} into `reader`.
void take_all(DbusCalls& dbus, DBusMessage* reply, PortalReader& reader) {
    DBusMessageIter top;
    if (dbus.iter_init(reply, &top) && dbus.iter_arg_type(&top) == DBUS_TYPE_ARRAY) {
        DBusMessageIter spaces;
        dbus.iter_recurse(&top, &spaces);
        for (; dbus.iter_arg_type(&spaces) == DBUS_TYPE_DICT_ENTRY; dbus.iter_next(&spaces)) {
            DBusMessageIter space;
            dbus.iter_recurse(&spaces, &space);
            const std::string name_space = next_string(dbus, &space);
            if (dbus.iter_arg_type(&space) != DBUS_TYPE_ARRAY) {
                continue;
            }
            DBusMessageIter keys;
            dbus.iter_recurse(&space, &keys);
            for (; dbus.iter_arg_type(&keys) == DBUS_TYPE_DICT_ENTRY; dbus.iter_next(&keys)) {
                DBusMessageIter entry;
                dbus.iter_recurse(&keys, &entry);
                const std::string key = next_string(dbus, &entry);
                reader.take(name_space, key, value_of(dbus, &entry));
            }
        }
    }
    reader.take_done();
}

// What the reader's loop keeps of the bus between messages.
struct PortalState {
    dbus_uint32_t asked = 0;  // The serial of the ReadAll awaiting its answer, or 0.
    std::string owner;        // The portal's unique name on the bus, once known.
};

bool sent_by(DbusCalls& dbus, DBusMessage* message, const std::string& name) {
    const char* sender = dbus.sender(message);
    return !name.empty() && sender && name == sender;
}

// The answer to the last ReadAll asked (whose sender is then the portal), a SettingChanged (ssv)
// from the portal itself (any other client on the bus could send one), or the portal's appearing
// on the bus (NameOwnerChanged from the bus with a new owner: it is asked), else nothing.
void handle(DbusCalls& dbus, DBusConnection* bus, DBusMessage* message, PortalReader& reader,
            PortalState& state) {
    DBusMessageIter args;
    const int type = dbus.message_type(message);
    if (state.asked != 0 &&
        (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) &&
        dbus.reply_serial(message) == state.asked) {
        state.asked = 0;
        // The bus itself answers for a portal that is not running; the portal answers from its
        // unique name, even with an error, and its signals come from that name.
        const char* sender = dbus.sender(message);
        if (sender && std::string_view(sender) != "org.freedesktop.DBus") {
            state.owner = sender;
        }
        if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN) {
            take_all(dbus, message, reader);
        }
    } else if (dbus.is_signal(message, kSettings, "SettingChanged")) {
        if (!sent_by(dbus, message, state.owner)) {
            return;
        }
        if (dbus.iter_init(message, &args)) {
            const std::string name_space = next_string(dbus, &args);
            const std::string key = next_string(dbus, &args);
            reader.take(name_space, key, value_of(dbus, &args));
            reader.take_done();
        }
    } else if (dbus.is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged") &&
               sent_by(dbus, message, "org.freedesktop.DBus")) {
        if (dbus.iter_init(message, &args)) {
            const std::string name = next_string(dbus, &args);
            next_string(dbus, &args);
            const std::string owner = next_string(dbus, &args);
            if (name == kPortal) {
                state.owner = owner;
                if (!owner.empty()) {
                    state.asked = ask_all(dbus, bus);
                }
            }
        }
    }
}

}  // namespace

std::unique_ptr<PortalReader> PortalReader::start(std::function<void()> changed,
                                                  const DesktopSettings& base) {
    // Without a session bus address libdbus would try to launch one; there is nothing to ask.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || *address == '\0') {
        return nullptr;
    }
    std::unique_ptr<PortalReader> reader(new PortalReader(std::move(changed), base, address));
    if (!reader->thread_.open()) {
        return nullptr;
    }
    reader->thread_.start([raw = reader.get()] { raw->run(); });
    return reader;
}

PortalReader::PortalReader(std::function<void()> changed, const DesktopSettings& base,
                           std::string address)
    : changed_(std::move(changed)), address_(std::move(address)), values_(base) {}

PortalReader::~PortalReader() {
    thread_.stop();
}

DesktopSettings PortalReader::settings() const {
    std::lock_guard lock(mutex_);
    return values_.settings();
}

DesktopSettings PortalReader::settings_over(const DesktopSettings& own) const {
    std::lock_guard lock(mutex_);
    return values_.over(own);
}

void PortalReader::take(std::string_view name_space, std::string_view key,
                        const PortalValue& value) {
    std::lock_guard lock(mutex_);
    dirty_ = values_.take(name_space, key, value) || dirty_;
}

void PortalReader::take_done() {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        changed = std::exchange(dirty_, false);
    }
    if (changed && changed_) {
        changed_();
    }
}

void PortalReader::run() {
    DbusCalls dbus;
    if (!dbus.load()) {
        return;
    }
    // The bus of the address the environment gives now: libdbus's own session bus would be the
    // first address the process ever read.
    DBusError error;
    dbus.error_init(&error);
    DBusConnection* bus = dbus.open_private(address_.c_str(), &error);
    if (!bus) {
        dbus.error_free(&error);
        return;
    }
    dbus.set_exit_on_disconnect(bus, FALSE);
    const bool registered = dbus.bus_register(bus, &error);
    dbus.error_free(&error);
    if (!registered) {
        dbus.connection_close(bus);
        dbus.connection_unref(bus);
        return;
    }
    dbus.add_match(bus,
                   "type='signal',sender='org.freedesktop.portal.Desktop',"
                   "interface='org.freedesktop.portal.Settings',"
                   "member='SettingChanged',path='/org/freedesktop/portal/desktop'",
                   nullptr);
    dbus.add_match(bus,
                   "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                   "member='NameOwnerChanged',arg0='org.freedesktop.portal.Desktop'",
                   nullptr);
    PortalState state;
    state.asked = ask_all(dbus, bus);
    int fd = -1;
    dbus.get_unix_fd(bus, &fd);
    while (fd >= 0 && dbus.is_connected(bus)) {
        // What the calls above read already is handled before the thread sleeps again.
        dbus.read_write(bus, 0);
        while (DBusMessage* message = dbus.pop_message(bus)) {
            handle(dbus, bus, message, *this, state);
            dbus.message_unref(message);
        }
        std::array<pollfd, 2> watched{{{fd, POLLIN, 0}, {thread_.stop_descriptor(), POLLIN, 0}}};
        if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            break;
        }
        if (watched[1].revents != 0 || (watched[0].revents & (POLLERR | POLLHUP)) != 0) {
            break;
        }
    }
    dbus.connection_close(bus);
    dbus.connection_unref(bus);
}

}  // namespace plat::driver::desktop
