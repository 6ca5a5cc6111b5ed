#pragma once

#include <vector>

#include "platform/access/bridge_interface.h"

namespace plat::access::test {

// A bridge that records what the service publishes, hears no key and never holds up the
// program's waits: the events a screen reader would hear, for tests to read.
class RecordingBridge final : public ScreenReaderBridge {
public:
    explicit RecordingBridge(std::vector<Change>& log) : log_(log) {}
    void publish(const std::vector<Change>& changes) override {
        log_.insert(log_.end(), changes.begin(), changes.end());
    }
    std::optional<std::chrono::milliseconds> before_wait() override { return std::nullopt; }
    void after_wait() override {}
    bool key_event(const KeyStroke&) override { return false; }

private:
    std::vector<Change>& log_;
};

}  // namespace plat::access::test
