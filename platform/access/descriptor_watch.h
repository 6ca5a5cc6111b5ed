#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plat::access {

// Lets one file descriptor end the user-interface thread's waits in the desktop's driver, which
// knows nothing of it. Between start() and stop() (around each wait), a thread of the watch sleeps
// in poll() on the descriptor and calls `wake` once when it turns readable or hangs up; the
// descriptor is read by its owner on the user-interface thread after stop(). The watch's thread
// never touches anything else, and `wake` is called only between start() and stop(), so it may
// rely on the wait in progress.
//
// start() and stop() alternate, starting with start(), on one thread.
class DescriptorWatch {
public:
    DescriptorWatch(int descriptor, std::function<void()> wake);
    ~DescriptorWatch();
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    // Before the wait: the thread starts polling.
    void start();
    // After the wait, whatever ended it: returns once the thread has stopped polling.
    void stop();

private:
    enum class Phase { Idle, Polling, Done, Quit };

    void watch();

    int descriptor_;
    std::function<void()> wake_;
    int stop_fd_;  // An eventfd that ends the thread's poll early.

    std::mutex mutex_;
    std::condition_variable changed_;
    Phase phase_ = Phase::Idle;
    std::thread thread_;
};

}  // namespace plat::access
