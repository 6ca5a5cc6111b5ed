#include "platform/driver/wayland/text_transfer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/driver/received_text.h"

namespace plat::driver::wayland {
namespace {

// How long another program may take to hand over its text, or to take ours.
constexpr std::chrono::milliseconds kPatience{1000};

// Waits for `fd` to be ready for `events` until `deadline`; false when the time passed first or
// the descriptor failed.
bool ready(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        return false;
    }
    pollfd p{fd, events, 0};
    const int got = poll(&p, 1, static_cast<int>(left.count()));
    return got > 0 && (p.revents & events) != 0;
}

}  // namespace

int TextTransfer::rank(const std::string& mime) {
    const auto found = std::find(kTextTypes.begin(), kTextTypes.end(), mime);
    return static_cast<int>(found - kTextTypes.begin());
}

std::string TextTransfer::receive(wl_display* display,
                                  const std::function<void(int fd)>& ask_into) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return {};
    }
    ask_into(pipe_fds[1]);
    close(pipe_fds[1]);
    wl_display_flush(display);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    char chunk[4096];
    while (text.size() < kGreatestReceivedText && ready(pipe_fds[0], POLLIN, deadline)) {
        const ssize_t got = read(pipe_fds[0], chunk, sizeof chunk);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            break;
        }
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
        }
    }
    close(pipe_fds[0]);
    return received_text(text);
}

void TextTransfer::send(int fd, std::string_view text) {
    // The reader may be slow or stuck: the writes wait a bounded time, never forever.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::size_t sent = 0;
    while (sent < text.size() && ready(fd, POLLOUT, deadline)) {
        const ssize_t put = write(fd, text.data() + sent, text.size() - sent);
        if (put < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        sent += put > 0 ? static_cast<std::size_t>(put) : 0;
    }
    close(fd);
}

}  // namespace plat::driver::wayland
