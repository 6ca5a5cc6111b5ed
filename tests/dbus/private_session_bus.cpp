/*
 * Starts a private dbus-daemon through a pipe, reads its address and then its process number from
 * the two lines it prints, and points the session bus variable at that address. A positive pid_
 * means the daemon is taken to be running. stop() sets it back to 0, so the destructor can follow
 * an explicit stop(), and it then restores the variable or removes it if there was none.
 */
#include "tests/dbus/private_session_bus.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat::test {

PrivateSessionBus::PrivateSessionBus() {
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        old_address_ = old;
        had_address_ = true;
    }
    // The daemon forks once it listens, and prints its address and its process first.
    FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    if (!out) {
        return;
    }
    char address[512] = {};
    char pid[32] = {};
    if (std::fgets(address, sizeof address, out) && std::fgets(pid, sizeof pid, out)) {
        // fgets keeps the newline, which would otherwise become part of the address.
        address[std::strcspn(address, "\n")] = '\0';
        address_ = address;
        pid_ = static_cast<pid_t>(std::atoi(pid));
    }
    pclose(out);
    if (running()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
}

PrivateSessionBus::~PrivateSessionBus() {
    stop();
    if (had_address_) {
        setenv("DBUS_SESSION_BUS_ADDRESS", old_address_.c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

DBusConnection* PrivateSessionBus::connect() const {
    DBusConnection* bus = dbus_connection_open_private(address_.c_str(), nullptr);
    if (!bus) {
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    if (!dbus_bus_register(bus, nullptr)) {
        // A private connection must be closed before its last reference is dropped.
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
        return nullptr;
    }
    return bus;
}

void PrivateSessionBus::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        pid_ = 0;
    }
}

}  // namespace plat::test
