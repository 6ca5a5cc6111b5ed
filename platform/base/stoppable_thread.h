#pragma once

#include <functional>
#include <thread>

namespace plat {

// A thread of its own that sleeps in poll() on the descriptors it watches and ends when told: its
// stop descriptor turns readable. The owner starts it once its state is ready, and stops it (or
// lets the destructor stop it) before that state goes; stop() returns once the thread has ended.
class StoppableThread {
public:
    StoppableThread() = default;
    ~StoppableThread();
    StoppableThread(const StoppableThread&) = delete;
    StoppableThread& operator=(const StoppableThread&) = delete;

    // Makes the stop descriptor; false when the system gives none, and then nothing can start.
    bool open();
    // Runs `body` on the thread. It polls stop_descriptor() beside its own descriptors and returns
    // once that is readable.
    void start(std::function<void()> body);
    // Readable once the thread is to end; -1 before open().
    int stop_descriptor() const { return read_; }
    // Tells the thread to end and waits for it. Nothing when it never started.
    void stop();

private:
    int read_ = -1;
    int write_ = -1;
    std::thread thread_;
};

}  // namespace plat
