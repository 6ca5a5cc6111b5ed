#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/stoppable_thread.h"
#include "platform/driver/desktop/portal_values.h"
#include "platform/driver/desktop_settings.h"

namespace plat::driver::desktop {

// Reads the desktop's settings from the desktop portal (org.freedesktop.portal.Settings on the
// session bus) and follows its SettingChanged signal, on a thread of its own, so that the
// program's start never waits on the bus: until the portal answers, the settings are a desktop's
// defaults. The thread sleeps in poll() on the bus connection's descriptor and a descriptor of
// its own that ends it, so an idle program is not woken by it.
//
// Without a session bus (DBUS_SESSION_BUS_ADDRESS unset or empty) nothing is started. The portal
// is never started by the question: when it is not running the settings stay the defaults until
// it appears on the bus (NameOwnerChanged), and then it is asked. The question is never waited
// for: its answer comes to the thread's loop like any message, so a portal slow to answer holds up
// neither the reader nor the program's end. Only the portal's own SettingChanged is taken (any
// client on the bus can send one). libdbus-1 is loaded at run time, on the thread; without it
// nothing is read.
class PortalReader {
public:
    // `changed` runs on the reader's thread after the settings changed; it must be safe there
    // (Driver::wake is).
    // `base` gives what the portal does not publish (PortalValues).
    static std::unique_ptr<PortalReader> start(std::function<void()> changed,
                                               const DesktopSettings& base);
    ~PortalReader();
    PortalReader(const PortalReader&) = delete;
    PortalReader& operator=(const PortalReader&) = delete;

    // The settings as last read (normalized). Safe on any thread.
    DesktopSettings settings() const;
    // `own` with what the portal has published in its place (PortalValues::over). Safe on any
    // thread.
    DesktopSettings settings_over(const DesktopSettings& own) const;

    // What the thread does with the values it reads: takes them, and tells when the settings
    // changed. Public so that the thread's helpers reach it.
    void take(std::string_view name_space, std::string_view key, const PortalValue& value);
    void take_done();

private:
    PortalReader(std::function<void()> changed, const DesktopSettings& base, std::string address);
    void run();

    std::function<void()> changed_;
    std::string address_;  // The session bus's, as the environment gave it at the start.
    mutable std::mutex mutex_;
    PortalValues values_;     // Guarded by mutex_.
    bool dirty_ = false;      // Guarded by mutex_: values changed since the last take_done.
    StoppableThread thread_;  // Last: it ends before what it reads goes.
};

}  // namespace plat::driver::desktop
