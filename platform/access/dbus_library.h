#pragma once

#include <dbus/dbus.h>

namespace plat::access {

// The calls of the system's D-Bus library that the accessibility service needs, loaded at run
// time, so that a program started without a session bus links nothing of it. The library stays
// loaded while the object lives; connections and messages made through it must go first.
class DbusLibrary {
public:
    DbusLibrary() = default;
    ~DbusLibrary();
    DbusLibrary(const DbusLibrary&) = delete;
    DbusLibrary& operator=(const DbusLibrary&) = delete;

    // Loads libdbus-1 and binds every call below; false when any is missing.
    bool load();

    decltype(&dbus_error_init) error_init = nullptr;
    decltype(&dbus_error_free) error_free = nullptr;
    decltype(&dbus_connection_open_private) open_private = nullptr;
    decltype(&dbus_bus_register) bus_register = nullptr;
    decltype(&dbus_bus_add_match) bus_add_match = nullptr;
    decltype(&dbus_connection_set_exit_on_disconnect) set_exit_on_disconnect = nullptr;
    decltype(&dbus_connection_close) connection_close = nullptr;
    decltype(&dbus_connection_unref) connection_unref = nullptr;
    decltype(&dbus_connection_get_is_connected) is_connected = nullptr;
    decltype(&dbus_connection_get_unix_fd) get_unix_fd = nullptr;
    decltype(&dbus_connection_read_write) read_write = nullptr;
    decltype(&dbus_connection_pop_message) pop_message = nullptr;
    decltype(&dbus_connection_send) send = nullptr;
    decltype(&dbus_connection_flush) flush = nullptr;
    decltype(&dbus_connection_send_with_reply_and_block) send_and_block = nullptr;
    decltype(&dbus_message_new_method_call) new_method_call = nullptr;
    decltype(&dbus_message_append_args) append_args = nullptr;
    decltype(&dbus_message_get_args) get_args = nullptr;
    decltype(&dbus_message_set_auto_start) set_auto_start = nullptr;
    decltype(&dbus_message_get_type) message_type = nullptr;
    decltype(&dbus_message_get_reply_serial) reply_serial = nullptr;
    decltype(&dbus_message_is_signal) is_signal = nullptr;
    decltype(&dbus_message_unref) message_unref = nullptr;
    decltype(&dbus_message_iter_init) iter_init = nullptr;
    decltype(&dbus_message_iter_get_arg_type) iter_arg_type = nullptr;
    decltype(&dbus_message_iter_recurse) iter_recurse = nullptr;
    decltype(&dbus_message_iter_get_basic) iter_get_basic = nullptr;

private:
    template <class F>
    bool bind(F& out, const char* name);

    void* library_ = nullptr;
};

}  // namespace plat::access
