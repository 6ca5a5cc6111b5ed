#pragma once

// What the small Wayland tools of the lanes share around their own protocols: the connection
// to the compositor, the globals they need bound in one roundtrip, their numeric arguments and
// their `wait MS` step.

#include <wayland-client.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace quorvane::test {

// How many globals of one interface a tool binds: the first the compositor announces, or each.
enum class Binding { First, Every };

// A global that a tool needs: of `interface`, those that the compositor offers at `version` or
// later, bound at `version`.
struct LaneGlobal {
    const wl_interface* interface;
    std::uint32_t version;
    Binding binding = Binding::First;
};

// A tool's connection to the compositor named by the environment, with the globals it asked
// for bound once the constructor returns. `tool` names the tool in its messages on standard
// error; without a compositor it says so there and holds no display. The tool destroys the
// proxies it takes before the connection ends; the registry and the display end with it.
class LaneTool {
public:
    LaneTool(const char* tool, std::initializer_list<LaneGlobal> wanted);
    ~LaneTool();
    LaneTool(const LaneTool&) = delete;
    LaneTool& operator=(const LaneTool&) = delete;

    bool connected() const { return display_ != nullptr; }
    wl_display* display() const { return display_; }

    // The first bound global of `interface`, or null when the compositor offers none at the
    // version asked for.
    template <class Proxy>
    Proxy* first(const wl_interface& interface) const {
        const std::vector<void*> found = every_of(interface);
        return found.empty() ? nullptr : static_cast<Proxy*>(found.front());
    }

    // Every bound global of `interface`, in the order the compositor announced them.
    template <class Proxy>
    std::vector<Proxy*> every(const wl_interface& interface) const {
        std::vector<Proxy*> found;
        for (void* proxy : every_of(interface)) {
            found.push_back(static_cast<Proxy*>(proxy));
        }
        return found;
    }

    // When argv[i] begins a well-formed `wait MS` step (MS from 0 to 10000): answers the
    // compositor, sleeps MS milliseconds, moves `i` onto the step's last word and gives true.
    bool wait_step(int count, char** argv, int& i) const;

private:
    struct Bound {
        const wl_interface* interface;
        void* proxy;
    };

    static void on_global(void* data, wl_registry* registry, std::uint32_t name,
                          const char* interface, std::uint32_t version);
    static void on_global_remove(void* data, wl_registry* registry, std::uint32_t name);
    std::vector<void*> every_of(const wl_interface& interface) const;

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    std::vector<LaneGlobal> wanted_;
    std::vector<Bound> bound_;
};

// A decimal number within [minimum, maximum] into `value`, or false.
bool parse_number(const char* text, long minimum, long maximum, long& value);

}  // namespace quorvane::test
