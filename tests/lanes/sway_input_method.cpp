// An input method for the seat of a headless sway, as a user's input method composes text:
//   sway-input-method STEP...
// A step is `active` (waits up to five seconds until a text input is focused and enabled; sway
// lets a program's text input in only while an input method exists), `preedit TEXT` (shows TEXT
// uncommitted, the cursor at its end), `commit TEXT` (inserts TEXT, ending the uncommitted text),
// `wait MS` or `hold` (waits for a line on standard input, or its end). The input method ends with
// the last step, whatever it has left uncommitted. Exit status 0 when every step was sent, 1 when
// the compositor offers no input method or another is on the seat, 2 on a malformed step, 3 when no
// text input became active.

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "input-method-unstable-v2-client-protocol.h"
#include "tests/lanes/lane_tool.h"

namespace {

using quorvane::test::LaneTool;

using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(5);

// The input method's state as the compositor's done events have applied it.
struct State {
    bool pending_active = false;
    bool active = false;
    bool unavailable = false;
    std::uint32_t done_count = 0;  // The serial that a commit request names.
};

State& state_of(void* data) {
    return *static_cast<State*>(data);
}

const zwp_input_method_v2_listener kInputMethodListener{
    [](void* data, zwp_input_method_v2*) { state_of(data).pending_active = true; },
    [](void* data, zwp_input_method_v2*) { state_of(data).pending_active = false; },
    [](void*, zwp_input_method_v2*, const char*, std::uint32_t, std::uint32_t) {},
    [](void*, zwp_input_method_v2*, std::uint32_t) {},
    [](void*, zwp_input_method_v2*, std::uint32_t, std::uint32_t) {},
    [](void* data, zwp_input_method_v2*) {
        State& state = state_of(data);
        state.active = state.pending_active;
        ++state.done_count;
    },
    [](void* data, zwp_input_method_v2*) { state_of(data).unavailable = true; },
};

// Answers the compositor until the input method is active; false after the patience.
bool await_active(wl_display* display, const State& state) {
    for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
        wl_display_roundtrip(display);
        if (state.active || state.unavailable) {
            return state.active;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int send_steps(zwp_input_method_v2* method, const LaneTool& tool, State& state, int count,
               char** argv) {
    wl_display* display = tool.display();
    for (int i = 1; i < count; ++i) {
        const std::string verb = argv[i];
        if (verb == "active") {
            if (!await_active(display, state)) {
                std::fprintf(stderr, "sway-input-method: no text input became active\n");
                return 3;
            }
        } else if (verb == "preedit" && i + 1 < count) {
            const auto end = static_cast<std::int32_t>(std::strlen(argv[i + 1]));
            zwp_input_method_v2_set_preedit_string(method, argv[i + 1], end, end);
            zwp_input_method_v2_commit(method, state.done_count);
            wl_display_roundtrip(display);
            i += 1;
        } else if (verb == "commit" && i + 1 < count) {
            zwp_input_method_v2_commit_string(method, argv[i + 1]);
            zwp_input_method_v2_commit(method, state.done_count);
            wl_display_roundtrip(display);
            i += 1;
        } else if (verb == "hold") {
            for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
            }
            wl_display_roundtrip(display);
        } else if (tool.wait_step(count, argv, i)) {
            wl_display_roundtrip(display);
        } else {
            std::fprintf(stderr, "sway-input-method: bad step at \"%s\"\n", argv[i]);
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const LaneTool tool("sway-input-method",
                        {{&zwp_input_method_manager_v2_interface, 1}, {&wl_seat_interface, 1}});
    if (!tool.connected()) {
        return 1;
    }
    auto* manager = tool.first<zwp_input_method_manager_v2>(zwp_input_method_manager_v2_interface);
    auto* seat = tool.first<wl_seat>(wl_seat_interface);
    int status = 1;
    if (manager == nullptr || seat == nullptr) {
        std::fprintf(stderr, "sway-input-method: the compositor offers no input method\n");
    } else {
        State state;
        zwp_input_method_v2* method = zwp_input_method_manager_v2_get_input_method(manager, seat);
        zwp_input_method_v2_add_listener(method, &kInputMethodListener, &state);
        wl_display_roundtrip(tool.display());
        if (state.unavailable) {
            std::fprintf(stderr, "sway-input-method: another input method is on the seat\n");
        } else {
            status = send_steps(method, tool, state, argc, argv);
        }
        zwp_input_method_v2_destroy(method);
    }
    if (manager != nullptr) {
        zwp_input_method_manager_v2_destroy(manager);
    }
    if (seat != nullptr) {
        wl_seat_destroy(seat);
    }
    return status;
}
