/*
 * Passes one set of file descriptors back and forth between two threads, with a phase under one
 * mutex saying whose turn it is. before_wait fills the set from GLib and moves Idle to Polling;
 * the watcher polls a copy, writes the results back and moves to Done; after_wait waits for Done,
 * returns to Idle and dispatches. Quit, set by the destructor, ends the watcher from either of its
 * two waits.
 */
#include "platform/access/atk/glib_pump.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace plat::access::atk {
namespace {

void drain(int fd) {
    std::uint64_t count = 0;
    // The eventfd is non-blocking, so once its count is taken the next read fails and ends the
    // loop.
    while (read(fd, &count, sizeof count) > 0) {
    }
}

}  // namespace

GlibPump::GlibPump(std::function<void()> wake)
    : wake_(std::move(wake)),
      context_(g_main_context_default()),
      stop_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      watcher_([this] { watch(); }) {}

GlibPump::~GlibPump() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the watcher sees Quit before it could overwrite it with Done.
        phase_ = Phase::Quit;
    }
    // The watcher may be in poll() or waiting on changed_: the write ends the first, the
    // notification the second.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(stop_fd_, &one, sizeof one);
    changed_.notify_all();
    watcher_.join();
    if (acquired_) {
        g_main_context_release(context_);
    }
    close(stop_fd_);
}

std::optional<std::chrono::milliseconds> GlibPump::before_wait() {
    acquired_ = g_main_context_acquire(context_) != FALSE;
    if (!acquired_) {
        return std::nullopt;  // Another thread owns the context: nothing of ours to serve.
    }
    g_main_context_prepare(context_, &priority_);
    gint timeout = -1;
    fds_.resize(std::max<std::size_t>(fds_.size(), 8));
    gint count = g_main_context_query(context_, priority_, &timeout, fds_.data(),
                                      static_cast<gint>(fds_.size()));
    if (static_cast<std::size_t>(count) > fds_.size()) {
        fds_.resize(static_cast<std::size_t>(count));
        count = g_main_context_query(context_, priority_, &timeout, fds_.data(), count);
    }
    // Cut to the exact count, since the watcher and g_main_context_check take the whole vector.
    // The next round grows it to at least 8 again before asking.
    fds_.resize(static_cast<std::size_t>(count));
    {
        std::lock_guard lock(mutex_);
        phase_ = Phase::Polling;
    }
    changed_.notify_all();
    if (timeout < 0) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(timeout);
}

void GlibPump::after_wait() {
    if (!acquired_) {
        return;
    }
    {
        std::unique_lock lock(mutex_);
        // When a descriptor was ready first, the phase is already Done and no stop is written.
        if (phase_ == Phase::Polling) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = write(stop_fd_, &one, sizeof one);
        }
        changed_.wait(lock, [this] { return phase_ == Phase::Done; });
        phase_ = Phase::Idle;
    }
    if (g_main_context_check(context_, priority_, fds_.data(), static_cast<gint>(fds_.size()))) {
        g_main_context_dispatch(context_);
    }
    g_main_context_release(context_);
    acquired_ = false;
}

void GlibPump::watch() {
    std::vector<pollfd> polled;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock,
                          [this] { return phase_ == Phase::Polling || phase_ == Phase::Quit; });
            if (phase_ == Phase::Quit) {
                return;
            }
            // fds_ is the user-interface thread's, untouched while the phase is Polling.
            polled.clear();
            for (const GPollFD& fd : fds_) {
                polled.push_back({fd.fd, static_cast<short>(fd.events), 0});
            }
        }
        // Last, so that the indexes before it match those of fds_ when the results are copied
        // back.
        polled.push_back({stop_fd_, POLLIN, 0});
        while (poll(polled.data(), polled.size(), -1) < 0) {
        }
        const bool stopped = (polled.back().revents & POLLIN) != 0;
        {
            std::lock_guard lock(mutex_);
            if (phase_ == Phase::Quit) {
                return;
            }
            for (std::size_t i = 0; i < fds_.size(); ++i) {
                fds_[i].revents = static_cast<gushort>(polled[i].revents);
            }
            // After a stop the user-interface thread is already awake, waiting for Done. wake_
            // runs with mutex_ held, so it must not call back into the pump.
            if (!stopped) {
                wake_();
            }
            // The user-interface thread writes a stop only while the phase is Polling, under the
            // lock: whatever it wrote this round is read here, so no stop is left for the next.
            drain(stop_fd_);
            phase_ = Phase::Done;
        }
        changed_.notify_all();
    }
}

}  // namespace plat::access::atk
