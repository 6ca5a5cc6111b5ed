#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/base/stoppable_thread.h"
#include "platform/driver/desktop_settings.h"
#include "platform/driver/sdl/x11/xsettings.h"

namespace plat::driver::sdl {

// Reads the X settings of the display's first screen (the _XSETTINGS_SETTINGS property of the
// window that owns the selection _XSETTINGS_S0) and follows them: a change of the property, the
// owner going, and a new owner announcing itself (the MANAGER client message on the root window).
//
// It keeps a connection of its own (XCB, whose errors come back with each request instead of
// going to Xlib's one handler of the process) and a thread that sleeps in poll() on it and on a
// descriptor that ends it: SDL gives no connection before the first window exists, and its wait
// sleeps on its own connection only. An idle program is not woken: the thread wakes only for the
// events asked for, which come when the settings change.
class X11SettingsWatcher {
public:
    // Connects to the display that DISPLAY names and reads the settings before it returns, so
    // that they are there from the start; nothing when there is no display to connect to.
    // `changed` runs on the watcher's thread when the contrast, the cursor's size or its theme
    // that the settings give has changed; it must be safe there.
    static std::unique_ptr<X11SettingsWatcher> start(std::function<void()> changed);
    ~X11SettingsWatcher();
    X11SettingsWatcher(const X11SettingsWatcher&) = delete;
    X11SettingsWatcher& operator=(const X11SettingsWatcher&) = delete;

    // `own` with what the settings say (XSettings::over); `own` while no settings manager runs.
    // Safe on any thread.
    DesktopSettings over(const DesktopSettings& own) const;

private:
    // The connection and what it knows of the display (the atoms, the owner).
    struct Connection;

    X11SettingsWatcher(std::unique_ptr<Connection> connection, std::function<void()> changed);
    void run();
    // Finds the selection's owner and asks for its events, then reads its settings.
    void follow_owner();
    // Reads the owner's property anew; tells `changed_` when what it gives has changed.
    void read_settings();
    void handle(const void* event);

    std::unique_ptr<Connection> connection_;
    std::function<void()> changed_;
    mutable std::mutex mutex_;
    XSettings settings_;      // Guarded by mutex_.
    StoppableThread thread_;  // Last: it ends before what it reads goes.
};

}  // namespace plat::driver::sdl
