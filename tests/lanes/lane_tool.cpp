/*
 * Binds the wanted globals from the registry callback, which runs inside the constructor's
 * roundtrip, and keeps each proxy untyped beside its interface. The lookups and the callback share
 * every_of, which also tells whether a First entry is already filled. wait_step reads its number
 * through parse_number and moves the caller's index only for a well-formed step.
 */
#include "tests/lanes/lane_tool.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace quorvane::test {

namespace {

// The longest `wait` step: longer than any lane waits between two inputs.
constexpr long kLongestWaitMs = 10000;

}  // namespace

LaneTool::LaneTool(const char* tool, std::initializer_list<LaneGlobal> wanted)
    : display_(wl_display_connect(nullptr)), wanted_(wanted) {
    if (display_ == nullptr) {
        std::fprintf(stderr, "%s: no Wayland display\n", tool);
        return;
    }
    // Static, because libwayland keeps the listener's address and not a copy.
    static const wl_registry_listener kRegistryListener{on_global, on_global_remove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    wl_display_roundtrip(display_);
}

LaneTool::~LaneTool() {
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    if (display_ != nullptr) {
        wl_display_disconnect(display_);
    }
}

void LaneTool::on_global(void* data, wl_registry* registry, std::uint32_t name,
                         const char* interface, std::uint32_t version) {
    auto* tool = static_cast<LaneTool*>(data);
    // The first entry that fits takes the global, so one announcement is bound at most once.
    for (const LaneGlobal& wanted : tool->wanted_) {
        const bool taken =
            wanted.binding == Binding::First && !tool->every_of(*wanted.interface).empty();
        if (std::strcmp(interface, wanted.interface->name) == 0 && version >= wanted.version &&
            !taken) {
            tool->bound_.push_back(
                {wanted.interface,
                 wl_registry_bind(registry, name, wanted.interface, wanted.version)});
            return;
        }
    }
}

void LaneTool::on_global_remove(void*, wl_registry*, std::uint32_t) {}

std::vector<void*> LaneTool::every_of(const wl_interface& interface) const {
    std::vector<void*> found;
    for (const Bound& bound : bound_) {
        // Compares addresses, so callers pass the same wl_interface object that they asked for.
        if (bound.interface == &interface) {
            found.push_back(bound.proxy);
        }
    }
    return found;
}

bool LaneTool::wait_step(int count, char** argv, int& i) const {
    long ms = 0;
    if (std::strcmp(argv[i], "wait") != 0 || i + 1 >= count ||
        !parse_number(argv[i + 1], 0, kLongestWaitMs, ms)) {
        return false;
    }
    wl_display_roundtrip(display_);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    i += 1;
    return true;
}

bool parse_number(const char* text, long minimum, long maximum, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // "" and "x" fail as no digit was read, "12x" because text is left over. `value` is written
    // even when the answer is false.
    return end != text && *end == '\0' && value >= minimum && value <= maximum;
}

}  // namespace quorvane::test
