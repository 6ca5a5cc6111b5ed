/*
 * Opens the shared D-Bus library at run time and fills the class's function pointers from it by
 * symbol name. load() sets the handle that bind() looks names up in and the destructor closes. A
 * caller uses the pointers only after load() has returned true, as StatusWatch::open() does.
 */
#include "platform/access/dbus_library.h"

#include <dlfcn.h>

namespace plat::access {

// F is deduced from the pointer passed in, so the untyped address takes the type the D-Bus header
// declares.
template <class F>
bool DbusLibrary::bind(F& out, const char* name) {
    out = reinterpret_cast<F>(dlsym(library_, name));
    return out != nullptr;
}

bool DbusLibrary::load() {
    library_ = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    // The chain stops at the first failure: a null library_ never reaches bind(), and a missing
    // symbol leaves the earlier pointers set.
    return library_ && bind(error_init, "dbus_error_init") && bind(error_free, "dbus_error_free") &&
           bind(open_private, "dbus_connection_open_private") &&
           bind(bus_register, "dbus_bus_register") && bind(bus_add_match, "dbus_bus_add_match") &&
           bind(set_exit_on_disconnect, "dbus_connection_set_exit_on_disconnect") &&
           bind(connection_close, "dbus_connection_close") &&
           bind(connection_unref, "dbus_connection_unref") &&
           bind(is_connected, "dbus_connection_get_is_connected") &&
           bind(get_unix_fd, "dbus_connection_get_unix_fd") &&
           bind(read_write, "dbus_connection_read_write") &&
           bind(pop_message, "dbus_connection_pop_message") && bind(send, "dbus_connection_send") &&
           bind(flush, "dbus_connection_flush") &&
           bind(send_and_block, "dbus_connection_send_with_reply_and_block") &&
           bind(new_method_call, "dbus_message_new_method_call") &&
           bind(append_args, "dbus_message_append_args") &&
           bind(get_args, "dbus_message_get_args") &&
           bind(set_auto_start, "dbus_message_set_auto_start") &&
           bind(message_type, "dbus_message_get_type") &&
           bind(reply_serial, "dbus_message_get_reply_serial") &&
           bind(is_signal, "dbus_message_is_signal") && bind(message_unref, "dbus_message_unref") &&
           bind(iter_init, "dbus_message_iter_init") &&
           bind(iter_arg_type, "dbus_message_iter_get_arg_type") &&
           bind(iter_recurse, "dbus_message_iter_recurse") &&
           bind(iter_get_basic, "dbus_message_iter_get_basic");
}

DbusLibrary::~DbusLibrary() {
    // StatusWatch drops its connection in its destructor body, which runs before this member's
    // destructor unloads the code.
    if (library_) {
        dlclose(library_);
    }
}

}  // namespace plat::access
