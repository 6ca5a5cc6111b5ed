#include "platform/base/stoppable_thread.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace plat {

StoppableThread::~StoppableThread() {
    stop();
    if (read_ >= 0) {
        close(read_);
        close(write_);
    }
}

bool StoppableThread::open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    read_ = ends[0];
    write_ = ends[1];
    return true;
}

void StoppableThread::start(std::function<void()> body) {
    thread_ = std::thread(std::move(body));
}

void StoppableThread::stop() {
    if (!thread_.joinable()) {
        return;
    }
    const char byte = 1;
    // The pipe is non-blocking and holds the one byte; a full pipe is as good as written.
    [[maybe_unused]] const ssize_t written = write(write_, &byte, 1);
    thread_.join();
}

}  // namespace plat
