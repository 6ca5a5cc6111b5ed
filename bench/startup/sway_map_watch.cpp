/*
 * Detects when a process's window appears under sway by listening on the compositor's IPC socket.
 * For each run, arm opens a fresh connection and subscribes to window events, and wait_for_map
 * then reads framed messages until one reports a new window with the wanted pid. The two share the
 * socket descriptor, which is -1 when there is no subscription, so a failed arm makes the wait
 * return empty at once. Reads work against an absolute deadline, so a run of unrelated events
 * cannot extend the wait.
 */
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/startup/map_watch.h"

namespace quorvane::bench {
namespace {

// sway's IPC messages: the magic "i3-ipc", the payload's length and the message type (both
// 32-bit, in the machine's byte order), then the payload (JSON). Events set the type's high bit.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t kSubscribe = 2;
constexpr std::uint32_t kWindowEvent = 0x80000003u;
// 6 bytes of magic and two 4-byte integers, 14 in all; the magic has no terminating zero, so
// sizeof counts just its letters.
constexpr std::size_t kHeaderSize = sizeof kMagic + 2 * sizeof(std::uint32_t);
// A window event describes one container; far larger payloads are not sway's.
constexpr std::uint32_t kLargestPayload = 1u << 20;

struct Message {
    std::uint32_t type = 0;
    std::string payload;
};

// Reads exactly `size` bytes by the deadline.
bool read_all(int socket, char* into, std::size_t size, Clock::time_point deadline) {
    // A stream socket may deliver a message in pieces, so the time left is worked out again before
    // each read. A size of 0 succeeds without touching the socket, which covers an empty payload.
    while (size > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd fd{socket, POLLIN, 0};
        // The time left is cut to whole milliseconds, so under 1 ms counts as expired. This test
        // also keeps a negative timeout from poll, which would wait forever.
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        const ssize_t got = read(socket, into, size);
        // 0 means the peer closed the connection; the message can no longer be completed.
        if (got <= 0) {
            return false;
        }
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Empty on timeout, a closed socket, a wrong magic or an oversized length. After such a failure
// the stream may stand in the middle of a message, so the connection is of no further use for
// reading.
std::optional<Message> read_message(int socket, Clock::time_point deadline) {
    char header[kHeaderSize];
    if (!read_all(socket, header, sizeof header, deadline) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    std::uint32_t length = 0;
    Message message;
    std::memcpy(&length, header + sizeof kMagic, sizeof length);
    std::memcpy(&message.type, header + sizeof kMagic + sizeof length, sizeof message.type);
    // Checked before the resize, so that a corrupt length cannot ask for up to 4 GB.
    if (length > kLargestPayload) {
        return std::nullopt;
    }
    message.payload.resize(length);
    if (!read_all(socket, message.payload.data(), length, deadline)) {
        return std::nullopt;
    }
    return message;
}

bool send_message(int socket, std::uint32_t type, const std::string& payload) {
    std::string bytes(kMagic, sizeof kMagic);
    const auto length = static_cast<std::uint32_t>(payload.size());
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes.append(reinterpret_cast<const char*>(&type), sizeof type);
    bytes += payload;
    // Header and payload go out in one write, and a partial write counts as failure; the
    // subscription request is only 24 bytes.
    return write(socket, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string without_spaces(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    return text;
}

// Whether a window event tells of a new window of process `pid`.
bool is_new_window_of(const std::string& payload, pid_t pid) {
    // With the whitespace gone, the searches below match however the JSON is laid out.
    const std::string json = without_spaces(payload);
    const std::string key = "\"pid\":" + std::to_string(pid);
    const auto at = json.find(key);
    // The character after the number must not be a digit, or pid 123 would match "pid":1234. If
    // the key ends the text, the index equals the string's size and reads as a zero character.
    return json.find("\"change\":\"new\"") != std::string::npos && at != std::string::npos &&
           std::isdigit(static_cast<unsigned char>(json[at + key.size()])) == 0;
}

class SwayMapWatch final : public MapWatch {
public:
    explicit SwayMapWatch(std::string path) : path_(std::move(path)) {}
    ~SwayMapWatch() override { disconnect(); }
    SwayMapWatch(const SwayMapWatch&) = delete;
    SwayMapWatch& operator=(const SwayMapWatch&) = delete;

    const char* name() const override { return "Wayland (sway)"; }

    // A new subscription for every run: events of earlier runs stay with the old connection,
    // and sway's reply says the subscription holds before the program starts.
    void arm() override {
        disconnect();
        socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A path as long as sun_path is refused too, since the copy below needs one more byte for
        // the terminating zero.
        if (socket_ < 0 || path_.size() >= sizeof address.sun_path) {
            std::fprintf(stderr, "startup_bench: cannot reach sway at %s\n", path_.c_str());
            disconnect();
            return;
        }
        std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            !send_message(socket_, kSubscribe, "[\"window\"]") ||
            !read_message(socket_, deadline)) {
            std::fprintf(stderr, "startup_bench: cannot follow sway's windows through %s\n",
                         path_.c_str());
            disconnect();
        }
    }

    std::optional<Clock::time_point> wait_for_map(pid_t pid, Clock::time_point deadline) override {
        while (socket_ >= 0) {
            const auto message = read_message(socket_, deadline);
            if (!message) {
                return std::nullopt;
            }
            if (message->type == kWindowEvent && is_new_window_of(message->payload, pid)) {
                // Taken once the event has been read and matched, so the time includes its
                // delivery through the socket.
                return Clock::now();
            }
        }
        return std::nullopt;
    }

private:
    void disconnect() {
        if (socket_ >= 0) {
            close(socket_);
            socket_ = -1;
        }
    }

    std::string path_;
    int socket_ = -1;
};

}  // namespace

std::unique_ptr<MapWatch> open_sway_map_watch() {
    const char* path = std::getenv("SWAYSOCK");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    return std::make_unique<SwayMapWatch>(path);
}

}  // namespace quorvane::bench
