/*
 * Runs a helper thread that polls a descriptor one round at a time. Under a shared mutex the phase
 * goes from Idle to Polling to Done and back: start() opens the round, the thread ends it, and
 * stop() waits for that end. An eventfd cuts the poll short for stop() and for the destructor,
 * which sets Quit.
 */
#include "platform/access/descriptor_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cassert>
#include <cstdint>

namespace plat::access {
namespace {

void signal_event(int fd) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(fd, &one, sizeof one);
}

void drain(int fd) {
    std::uint64_t count = 0;
    // One read resets the counter to zero; the next fails on the non-blocking descriptor and ends
    // the loop.
    while (read(fd, &count, sizeof count) > 0) {
    }
}

}  // namespace

// thread_ is the last member, so all that watch() uses is built before the thread runs.
DescriptorWatch::DescriptorWatch(int descriptor, std::function<void()> wake)
    : descriptor_(descriptor),
      wake_(std::move(wake)),
      stop_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      thread_([this] { watch(); }) {}

DescriptorWatch::~DescriptorWatch() {
    {
        std::lock_guard lock(mutex_);
        phase_ = Phase::Quit;
    }
    signal_event(stop_fd_);
    changed_.notify_all();
    thread_.join();
    close(stop_fd_);
}

void DescriptorWatch::start() {
    {
        std::lock_guard lock(mutex_);
        assert(phase_ == Phase::Idle);
        phase_ = Phase::Polling;
    }
    changed_.notify_all();
}

void DescriptorWatch::stop() {
    std::unique_lock lock(mutex_);
    // In phase Done the round is already over, and a write now would end the next poll() at once.
    if (phase_ == Phase::Polling) {
        signal_event(stop_fd_);
    }
    changed_.wait(lock, [this] { return phase_ == Phase::Done; });
    phase_ = Phase::Idle;
}

void DescriptorWatch::watch() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock,
                          [this] { return phase_ == Phase::Polling || phase_ == Phase::Quit; });
            if (phase_ == Phase::Quit) {
                return;
            }
        }
        pollfd polled[] = {{descriptor_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
        while (poll(polled, 2, -1) < 0) {
        }
        const bool stopped = (polled[1].revents & POLLIN) != 0;
        {
            std::lock_guard lock(mutex_);
            if (phase_ == Phase::Quit) {
                return;
            }
            if (!stopped) {
                // Runs with mutex_ held, so wake_ must not call start() or stop(), which lock it
                // too.
                wake_();
            }
            // stop() writes only while the phase is Polling, under the lock: whatever it wrote
            // this round is read here, so no stop is left over for the next round.
            drain(stop_fd_);
            phase_ = Phase::Done;
        }
        changed_.notify_all();
    }
}

}  // namespace plat::access
