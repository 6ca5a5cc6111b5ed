#pragma once

// The headless display for one test, with steps that run each time the program has nothing left
// to do and waits for input: a step acts on the program (input, messages) or looks at it. When
// the steps are spent, the display ends the session: the program's loops see the quit request.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/driver/headless/headless_driver.h"
#include "platform/resource/resource_file.h"
#include "platform/window/thread_hooks.h"

namespace plat::framework::test {

class HeadlessSession {
public:
    HeadlessSession();
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    plat::driver::headless::HeadlessDriver& display() { return *display_; }
    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }

    // The hooks that the session's desktop is to hold from its start (a screen-reader service's).
    void hand_hooks(plat::window::ThreadHooks hooks) { hooks_ = hooks; }
    // The desktop on this display, with `resources` as the module's, for code that runs windows
    // itself.
    void start_desktop(const plat::res::ResourceFile& resources);
    // The whole program (the process's application object) on this display, with `resources` as
    // the module's; its exit status.
    int run_program(const plat::res::ResourceFile& resources);

private:
    plat::window::ThreadHooks hooks_;
    std::unique_ptr<plat::driver::headless::HeadlessDriver> owned_;
    plat::driver::headless::HeadlessDriver* display_;
    std::deque<std::function<void()>> steps_;
};

// A compiled resource file read from disk; fails the calling test when it cannot be read.
plat::res::ResourceFile load_resource_file(const std::string& path);

}  // namespace plat::framework::test
