#include "platform/access/at_probe.h"

#include <dbus/dbus.h>
#include <dlfcn.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace plat::access {
namespace {

// The D-Bus calls the question needs, from libdbus-1 loaded at run time.
struct DbusCalls {
    void* library = nullptr;
    decltype(&dbus_error_init) error_init = nullptr;
    decltype(&dbus_error_free) error_free = nullptr;
    decltype(&dbus_bus_get_private) bus_get_private = nullptr;
    decltype(&dbus_connection_set_exit_on_disconnect) set_exit_on_disconnect = nullptr;
    decltype(&dbus_connection_close) connection_close = nullptr;
    decltype(&dbus_connection_unref) connection_unref = nullptr;
    decltype(&dbus_message_new_method_call) new_method_call = nullptr;
    decltype(&dbus_message_append_args) append_args = nullptr;
    decltype(&dbus_message_set_auto_start) set_auto_start = nullptr;
    decltype(&dbus_connection_send_with_reply_and_block) send_and_block = nullptr;
    decltype(&dbus_message_unref) message_unref = nullptr;
    decltype(&dbus_message_iter_init) iter_init = nullptr;
    decltype(&dbus_message_iter_get_arg_type) iter_arg_type = nullptr;
    decltype(&dbus_message_iter_recurse) iter_recurse = nullptr;
    decltype(&dbus_message_iter_get_basic) iter_get_basic = nullptr;

    template <class F>
    bool bind(F& out, const char* name) {
        out = reinterpret_cast<F>(dlsym(library, name));
        return out != nullptr;
    }

    bool load() {
        library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
        return library && bind(error_init, "dbus_error_init") &&
               bind(error_free, "dbus_error_free") &&
               bind(bus_get_private, "dbus_bus_get_private") &&
               bind(set_exit_on_disconnect, "dbus_connection_set_exit_on_disconnect") &&
               bind(connection_close, "dbus_connection_close") &&
               bind(connection_unref, "dbus_connection_unref") &&
               bind(new_method_call, "dbus_message_new_method_call") &&
               bind(append_args, "dbus_message_append_args") &&
               bind(set_auto_start, "dbus_message_set_auto_start") &&
               bind(send_and_block, "dbus_connection_send_with_reply_and_block") &&
               bind(message_unref, "dbus_message_unref") &&
               bind(iter_init, "dbus_message_iter_init") &&
               bind(iter_arg_type, "dbus_message_iter_get_arg_type") &&
               bind(iter_recurse, "dbus_message_iter_recurse") &&
               bind(iter_get_basic, "dbus_message_iter_get_basic");
    }

    ~DbusCalls() {
        if (library) {
            dlclose(library);
        }
    }
};

constexpr int kReplyTimeoutMs = 1000;

bool env_is(const char* name, const char* value) {
    const char* set = std::getenv(name);
    return set && std::strcmp(set, value) == 0;
}

// One boolean property of org.a11y.Status on the accessibility bus launcher; false on any error.
bool status_property(DbusCalls& dbus, DBusConnection* bus, const char* property) {
    DBusMessage* call = dbus.new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                             "org.freedesktop.DBus.Properties", "Get");
    if (!call) {
        return false;
    }
    const char* interface = "org.a11y.Status";
    dbus.append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                     DBUS_TYPE_INVALID);
    // Asking must not start the launcher: a session without assistive technology keeps none.
    dbus.set_auto_start(call, FALSE);
    DBusError error;
    dbus.error_init(&error);
    DBusMessage* reply = dbus.send_and_block(bus, call, kReplyTimeoutMs, &error);
    dbus.message_unref(call);
    dbus.error_free(&error);
    if (!reply) {
        return false;
    }
    bool value = false;
    DBusMessageIter iter;
    DBusMessageIter variant;
    if (dbus.iter_init(reply, &iter) && dbus.iter_arg_type(&iter) == DBUS_TYPE_VARIANT) {
        dbus.iter_recurse(&iter, &variant);
        if (dbus.iter_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
            dbus_bool_t flag = FALSE;
            dbus.iter_get_basic(&variant, &flag);
            value = flag != FALSE;
        }
    }
    dbus.message_unref(reply);
    return value;
}

}  // namespace

bool accessibility_from_bus() {
    DbusCalls dbus;
    if (!dbus.load()) {
        return false;
    }
    DBusError error;
    dbus.error_init(&error);
    DBusConnection* bus = dbus.bus_get_private(DBUS_BUS_SESSION, &error);
    dbus.error_free(&error);
    if (!bus) {
        return false;
    }
    dbus.set_exit_on_disconnect(bus, FALSE);
    const bool enabled = status_property(dbus, bus, "IsEnabled") ||
                         status_property(dbus, bus, "ScreenReaderEnabled");
    dbus.connection_close(bus);
    dbus.connection_unref(bus);
    // The connection's buffers are freed; give their pages back, so that a program that goes on
    // without a bridge keeps the memory it had.
    malloc_trim(0);
    return enabled;
}

std::optional<bool> accessibility_from_environment() {
    if (env_is("NO_AT_BRIDGE", "1")) {
        return false;
    }
    if (env_is("GNOME_ACCESSIBILITY", "1")) {
        return true;
    }
    // Without a session bus address libdbus would try to launch one; there is nothing to ask.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || *address == '\0') {
        return false;
    }
    return std::nullopt;
}

}  // namespace plat::access
