#pragma once

#include "platform/access/bridge_interface.h"

namespace plat::access::test {

// A bridge that announces nothing and never holds up the program's waits: the program's side of
// the bridge alone, for tests that call the accessible objects themselves.
class SilentBridge final : public ScreenReaderBridge {
public:
    void publish(const std::vector<Change>&) override {}
    std::optional<std::chrono::milliseconds> before_wait() override { return std::nullopt; }
    void after_wait() override {}
    bool key_event(const KeyStroke&) override { return false; }
};

}  // namespace plat::access::test
