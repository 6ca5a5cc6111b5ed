/*
 * Runs a test's queued steps from the driver's idle hook, one for each call, in the order they
 * were added. The hook returns false once the queue is empty. Starting a desktop or running a
 * program gives the driver away, so a session does one of the two, once, and its hooks must be
 * handed over before that.
 */
#include "tests/platform/framework/headless_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/draw/font.h"
#include "platform/framework/run.h"
#include "platform/window/desktop.h"

namespace plat::framework::test {

// display_ keeps a plain pointer, so display() still reaches the driver after owned_ has been
// moved from.
HeadlessSession::HeadlessSession()
    : owned_(std::make_unique<plat::driver::headless::HeadlessDriver>()), display_(owned_.get()) {
    display_->set_idle_hook([this] {
        if (steps_.empty()) {
            return false;
        }
        // The step leaves the queue before it runs, so a step that queues others or makes the hook
        // run again is not repeated.
        std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return true;
    });
}

HeadlessSession::~HeadlessSession() {
    if (plat::window::Desktop::exists()) {
        plat::window::Desktop::reset();
    }
}

void HeadlessSession::start_desktop(const plat::res::ResourceFile& resources) {
    plat::window::Desktop& desktop =
        plat::window::Desktop::init(std::move(owned_), plat::draw::FontLibrary::instance());
    desktop.set_module_resources(&resources);
    desktop.set_hooks(hooks_);
}

int HeadlessSession::run_program(const plat::res::ResourceFile& resources) {
    return plat::framework::run(std::move(owned_), resources, hooks_);
}

plat::res::ResourceFile load_resource_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    auto parsed = plat::res::ResourceFile::parse(bytes);
    EXPECT_TRUE(parsed.ok()) << path;
    // EXPECT_TRUE records the failure and carries on, but there is no file to return, so the
    // process stops here.
    if (!parsed.ok()) {
        std::abort();
    }
    return std::move(parsed).value();
}

}  // namespace plat::framework::test
