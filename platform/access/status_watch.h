#pragma once

#include <memory>
#include <vector>

#include "platform/access/dbus_library.h"

namespace plat::access {

// What the session's accessibility bus says of assistive technology, for the program's whole
// life: org.a11y.Status's IsEnabled and ScreenReaderEnabled on the bus launcher (org.a11y.Bus,
// /org/a11y/bus), either of which asks for the screen-reader bridge. A change of either
// (PropertiesChanged) and a launcher that appears later (NameOwnerChanged of org.a11y.Bus, as when
// a desktop starts one on demand) are cues to ask again: the answers, not the cues, decide, so a
// cue that another client of the session bus sends asks a question and changes nothing. Asking
// never starts the launcher: a session without assistive technology keeps none.
//
// One thread at a time uses a watch; it may change hands between calls.
class StatusWatch {
public:
    // Connects to the session bus, subscribes to the cues, then asks, in this order, so that no
    // change after the answer goes unheard. Takes round trips to the bus (milliseconds). Null when
    // the D-Bus library or the session bus cannot be reached.
    static std::unique_ptr<StatusWatch> open();
    ~StatusWatch();
    StatusWatch(const StatusWatch&) = delete;
    StatusWatch& operator=(const StatusWatch&) = delete;

    // The last answer asked for the bridge.
    bool requested() const { return requested_; }
    // Readable when something has arrived for read().
    int descriptor() const { return descriptor_; }
    // Handles what has arrived, without blocking: answers update requested(), cues send the
    // question again. False once the session bus has gone, which nothing brings back.
    bool read();

private:
    StatusWatch() = default;
    void subscribe();
    bool ask_and_wait();
    void ask();
    void take(DBusMessage* message);

    DbusLibrary dbus_;
    DBusConnection* bus_ = nullptr;
    int descriptor_ = -1;
    std::vector<dbus_uint32_t> pending_;  // Serials of the questions not yet answered.
    bool requested_ = false;
};

}  // namespace plat::access
