#pragma once

#include <dbus/dbus.h>
#include <sys/types.h>

#include <string>

namespace plat::test {

// A dbus-daemon of the test's own, made the session bus of the process (DBUS_SESSION_BUS_ADDRESS)
// while it lives; the address the process had is given back at its end.
//
// libdbus keeps the first session bus address that dbus_bus_get and dbus_bus_get_private read
// for the life of the process, so a test's own clients of the bus connect through connect().
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool running() const { return pid_ > 0; }
    // A new private connection to this bus, registered on it and not ending the process when the
    // bus goes; null when none could be made. The caller closes and unrefs it.
    DBusConnection* connect() const;
    // Ends the bus under whatever is connected to it.
    void stop();

private:
    std::string address_;
    std::string old_address_;
    bool had_address_ = false;
    pid_t pid_ = 0;
};

}  // namespace plat::test
