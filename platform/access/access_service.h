#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/access/bridge_interface.h"
#include "platform/window/thread_hooks.h"

namespace plat::access {

class DescriptorWatch;
class StatusWatch;

// The program's side of the screen-reader bridge: it keeps the snapshot of the accessible tree,
// turns each change of the windows into events for the bridge, and carries out what the bridge
// asks (clicks, focus, typing) through the platform's own calls, as the user's input would. It
// serves the bridge around every wait of the desktop (a WaitHook), so that the bridge runs on the
// user-interface thread and only while the program is idle. It hands the bridge every key before
// the program sees it (a KeyHook).
class AccessService final : public ProgramSide, public window::WaitHook, public window::KeyHook {
public:
    // Starts the bridge when assistive technology asks for it (see at_probe.h). When the
    // environment already says no, gives null. Otherwise the session bus is asked on a thread of
    // its own, while the program starts, and the answer is taken at the desktop's first wait: on
    // yes the bridge is loaded then (a line on standard error says why when it cannot be); on no
    // the service goes on watching the bus (status_watch.h) and loads the bridge at the wait after
    // the bus has said yes, at any moment of the program's life. The watch's connection wakes the
    // desktop's wait only when something arrives on it, so an idle program stays asleep. Without
    // a session bus the service takes itself off the desktop and nothing is loaded. Once loaded,
    // the bridge stays. The service serves the desktop that it is handed to as hooks()
    // (plat::framework::run), which may be made later.
    static std::unique_ptr<AccessService> start_if_requested(std::string application_name);
    // Starts with the bridge that `make_bridge` gives (tests hand in their own).
    using BridgeMaker = std::function<std::unique_ptr<ScreenReaderBridge>(ProgramSide&)>;
    static std::unique_ptr<AccessService> start_with(std::string application_name,
                                                     const BridgeMaker& make_bridge);

    // Takes the service off the desktop, announces that every window is gone, then stops the
    // bridge.
    ~AccessService() override;
    AccessService(const AccessService&) = delete;
    AccessService& operator=(const AccessService&) = delete;

    // ProgramSide.
    const Snapshot& snapshot() const override { return snapshot_; }
    bool do_action(NodeId node) override;
    bool grab_focus(NodeId node) override;
    bool replace_text(NodeId node, std::size_t start, std::size_t end,
                      const std::string& utf8) override;
    bool set_selection(NodeId node, std::size_t start, std::size_t end) override;
    bool clipboard(NodeId node, ClipboardCommand command, std::size_t start,
                   std::size_t end) override;
    std::optional<TextLayout> text_layout(NodeId node) const override;
    void wake() override;

    // The hooks by which a desktop serves the bridge around its waits and hands it every key.
    window::ThreadHooks hooks() { return {this, this}; }

    // WaitHook.
    std::optional<std::chrono::milliseconds> before_wait() override;
    void after_wait() override;

    // KeyHook.
    window::KeyFate on_key(const driver::Event& event, std::chrono::milliseconds time) override;

private:
    // Takes the service's hooks off the desktop that holds them, if one does.
    void unhook();
    explicit AccessService(std::string application_name);
    bool load_bridge();
    // Before a wait: the bridge loaded as soon as the bus has asked for it.
    bool bridge_ready();
    // At the first wait: the start-up's watch of the bus, kept while it has not asked yet.
    void take_watch();
    // After a wait without the bridge: what the bus said meanwhile.
    void read_watch();
    // Takes a new snapshot and hands the bridge the events between the old one and it.
    void sync();
    // The field behind `node` when it is a field that takes input now, or null.
    HWND input_field(NodeId node) const;

    std::string application_name_;
    Snapshot snapshot_;
    void* module_ = nullptr;
    std::unique_ptr<ScreenReaderBridge> bridge_;
    std::future<std::unique_ptr<StatusWatch>> bus_answer_;  // Valid until the first wait takes it.
    // While the bridge is not loaded: the bus's status, and the watch of its descriptor that
    // wakes the desktop's waits (made and dropped with it, and declared after it so that it stops
    // first).
    std::unique_ptr<StatusWatch> watch_;
    std::unique_ptr<DescriptorWatch> watcher_;
};

}  // namespace plat::access
