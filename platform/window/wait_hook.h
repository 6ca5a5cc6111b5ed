#pragma once

#include <chrono>
#include <optional>

namespace plat::window {

// Work that shares the user-interface thread with the desktop and must run whenever the desktop
// is about to block in its driver: before the wait it does what is pending and says how long the
// wait may last at most; after the wait (whatever ended it) it handles what arrived. Something
// that needs the thread while it sleeps wakes the wait through Driver::wake.
//
// The desktop holds at most one (Desktop::hooks()); it must outlive its use there.
class WaitHook {
public:
    virtual ~WaitHook() = default;
    // Nothing: wait as long as the driver has nothing to give.
    virtual std::optional<std::chrono::milliseconds> before_wait() = 0;
    virtual void after_wait() = 0;
};

}  // namespace plat::window
