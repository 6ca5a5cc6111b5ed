#include "platform/access/status_watch.h"

#include <algorithm>
#include <cstdlib>

namespace plat::access {
namespace {

constexpr int kReplyTimeoutMs = 1000;
constexpr const char* kStatusProperties[] = {"IsEnabled", "ScreenReaderEnabled"};

// The launcher's changes of the status, and the launcher's arrival. A signal from a connection
// that does not own the name is not routed by the bus.
constexpr const char* kCueRules[] = {
    "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
    "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
    "arg0='org.a11y.Status'",
    "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
    "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='org.a11y.Bus'",
};

// Properties.Get of one property of org.a11y.Status, never starting the launcher; null when out of
// memory.
DBusMessage* status_question(DbusLibrary& dbus, const char* property) {
    DBusMessage* call = dbus.new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                             "org.freedesktop.DBus.Properties", "Get");
    if (!call) {
        return nullptr;
    }
    const char* interface = "org.a11y.Status";
    if (!dbus.append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                          DBUS_TYPE_INVALID)) {
        dbus.message_unref(call);
        return nullptr;
    }
    dbus.set_auto_start(call, FALSE);
    return call;
}

// The answer to a Get: true only for a variant holding boolean true.
bool answer_is_true(DbusLibrary& dbus, DBusMessage* reply) {
    DBusMessageIter iter;
    DBusMessageIter variant;
    if (!dbus.iter_init(reply, &iter) || dbus.iter_arg_type(&iter) != DBUS_TYPE_VARIANT) {
        return false;
    }
    dbus.iter_recurse(&iter, &variant);
    if (dbus.iter_arg_type(&variant) != DBUS_TYPE_BOOLEAN) {
        return false;
    }
    dbus_bool_t flag = FALSE;
    dbus.iter_get_basic(&variant, &flag);
    return flag != FALSE;
}

}  // namespace

std::unique_ptr<StatusWatch> StatusWatch::open() {
    std::unique_ptr<StatusWatch> watch(new StatusWatch);
    DbusLibrary& dbus = watch->dbus_;
    if (!dbus.load()) {
        return nullptr;
    }
    // The address as the environment gives it now (libdbus's own session bus keeps the first
    // address it read for the life of the process).
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address) {
        return nullptr;
    }
    DBusError error;
    dbus.error_init(&error);
    watch->bus_ = dbus.open_private(address, &error);
    if (watch->bus_) {
        // A session bus that goes away ends the watch, not the program.
        dbus.set_exit_on_disconnect(watch->bus_, FALSE);
    }
    const bool registered = watch->bus_ && dbus.bus_register(watch->bus_, &error);
    dbus.error_free(&error);
    if (!registered) {
        return nullptr;
    }
    if (!dbus.get_unix_fd(watch->bus_, &watch->descriptor_)) {
        return nullptr;
    }
    watch->subscribe();
    watch->requested_ = watch->ask_and_wait();
    return watch;
}

StatusWatch::~StatusWatch() {
    if (bus_) {
        dbus_.connection_close(bus_);
        dbus_.connection_unref(bus_);
    }
}

void StatusWatch::subscribe() {
    // Without an error to fill, adding a rule does not wait for the bus; the bus takes the rules
    // before the question that follows them on the same connection.
    for (const char* rule : kCueRules) {
        dbus_.bus_add_match(bus_, rule, nullptr);
    }
}

bool StatusWatch::ask_and_wait() {
    bool requested = false;
    for (const char* property : kStatusProperties) {
        DBusMessage* call = status_question(dbus_, property);
        if (!call) {
            continue;
        }
        DBusError error;
        dbus_.error_init(&error);
        DBusMessage* reply = dbus_.send_and_block(bus_, call, kReplyTimeoutMs, &error);
        dbus_.message_unref(call);
        dbus_.error_free(&error);
        if (reply) {
            requested = requested || answer_is_true(dbus_, reply);
            dbus_.message_unref(reply);
        }
    }
    return requested;
}

void StatusWatch::ask() {
    for (const char* property : kStatusProperties) {
        DBusMessage* call = status_question(dbus_, property);
        dbus_uint32_t serial = 0;
        if (call && dbus_.send(bus_, call, &serial)) {
            pending_.push_back(serial);
        }
        if (call) {
            dbus_.message_unref(call);
        }
    }
    // A question is a few hundred bytes on a local socket: written at once.
    dbus_.flush(bus_);
}

bool StatusWatch::read() {
    // Reads what the socket holds; every whole message read is then popped, so that nothing is
    // left behind a descriptor that no longer turns readable for it.
    dbus_.read_write(bus_, 0);
    while (DBusMessage* message = dbus_.pop_message(bus_)) {
        take(message);
        dbus_.message_unref(message);
    }
    return dbus_.is_connected(bus_) != FALSE;
}

void StatusWatch::take(DBusMessage* message) {
    const int type = dbus_.message_type(message);
    if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
        const auto found = std::find(pending_.begin(), pending_.end(), dbus_.reply_serial(message));
        if (found == pending_.end()) {
            return;
        }
        pending_.erase(found);
        if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN && answer_is_true(dbus_, message)) {
            requested_ = true;
        }
        return;
    }
    if (dbus_.is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged")) {
        ask();
        return;
    }
    if (dbus_.is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged")) {
        const char* name = nullptr;
        const char* old_owner = nullptr;
        const char* new_owner = nullptr;
        // A launcher that has gone answers nothing; one that has come is asked.
        if (dbus_.get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &old_owner,
                           DBUS_TYPE_STRING, &new_owner, DBUS_TYPE_INVALID) &&
            *new_owner != '\0') {
            ask();
        }
    }
}

}  // namespace plat::access
