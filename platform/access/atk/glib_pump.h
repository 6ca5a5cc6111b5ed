#pragma once

#include <glib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace plat::access::atk {

// Serves GLib's default main context on the user-interface thread without polling: before the
// thread waits, the context is prepared and its file descriptors are handed to a watcher thread,
// which sleeps in poll() on them and wakes the user-interface thread's wait when one is ready.
// After the wait (whatever ended it) the watcher is stopped and the context is checked and
// dispatched on the user-interface thread. The watcher never runs GLib code: it only polls.
//
// before_wait and after_wait alternate, starting with before_wait, on one thread.
class GlibPump {
public:
    // `wake` is called on the watcher thread.
    explicit GlibPump(std::function<void()> wake);
    ~GlibPump();
    GlibPump(const GlibPump&) = delete;
    GlibPump& operator=(const GlibPump&) = delete;

    // The longest the wait may last: until GLib's next timeout, or nothing for no limit.
    std::optional<std::chrono::milliseconds> before_wait();
    void after_wait();

private:
    enum class Phase { Idle, Polling, Done, Quit };

    void watch();

    std::function<void()> wake_;
    GMainContext* context_;
    std::vector<GPollFD> fds_;
    gint priority_ = 0;
    bool acquired_ = false;
    int stop_fd_ = -1;  // An eventfd that ends the watcher's poll early.

    std::mutex mutex_;
    std::condition_variable changed_;
    Phase phase_ = Phase::Idle;
    std::thread watcher_;
};

}  // namespace plat::access::atk
