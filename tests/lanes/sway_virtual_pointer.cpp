// A pointer device for a headless sway, which has none of its own: while a virtual pointer
// exists, the seat has the pointer capability, so programs bind wl_pointer and sway's own
// `seat seat0 cursor set|press|release` commands reach them.
//   sway-virtual-pointer STEP...
// A step is `move DX DY` (relative motion in logical pixels, as a mouse moves: sway's cursor
// commands only warp the cursor, which a window being moved by its caption does not follow),
// `wait MS`, or `hold` (keeps the device until standard input ends). Exit status 0 when every
// step was sent, 1 when the compositor offers no virtual pointers, 2 on a malformed step.

#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/lanes/lane_tool.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

using quorvane::test::LaneTool;
using quorvane::test::parse_number;

// The largest motion that one step takes: beyond any output the lanes make.
constexpr long kFarthest = 1 << 15;

std::uint32_t now_ms() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Blocks until standard input ends, answering the compositor meanwhile.
void hold(wl_display* display) {
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    wl_display_roundtrip(display);
}

bool send_steps(zwlr_virtual_pointer_v1* pointer, const LaneTool& tool, int count, char** argv) {
    wl_display* display = tool.display();
    for (int i = 1; i < count; ++i) {
        const std::string verb = argv[i];
        long a = 0;
        long b = 0;
        if (verb == "move" && i + 2 < count &&
            parse_number(argv[i + 1], -kFarthest, kFarthest, a) &&
            parse_number(argv[i + 2], -kFarthest, kFarthest, b)) {
            zwlr_virtual_pointer_v1_motion(pointer, now_ms(),
                                           wl_fixed_from_int(static_cast<int>(a)),
                                           wl_fixed_from_int(static_cast<int>(b)));
            zwlr_virtual_pointer_v1_frame(pointer);
            wl_display_roundtrip(display);
            i += 2;
        } else if (tool.wait_step(count, argv, i)) {
            // Waited, the compositor answered.
        } else if (verb == "hold") {
            wl_display_roundtrip(display);
            hold(display);
        } else {
            std::fprintf(stderr, "sway-virtual-pointer: bad step at \"%s\"\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const LaneTool tool("sway-virtual-pointer",
                        {{&zwlr_virtual_pointer_manager_v1_interface, 1}, {&wl_seat_interface, 1}});
    if (!tool.connected()) {
        return 1;
    }
    auto* manager =
        tool.first<zwlr_virtual_pointer_manager_v1>(zwlr_virtual_pointer_manager_v1_interface);
    auto* seat = tool.first<wl_seat>(wl_seat_interface);
    int status = 1;
    if (manager == nullptr) {
        std::fprintf(stderr, "sway-virtual-pointer: the compositor offers no virtual pointer\n");
    } else {
        zwlr_virtual_pointer_v1* pointer =
            zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
        status = send_steps(pointer, tool, argc, argv) ? 0 : 2;
        wl_display_roundtrip(tool.display());
        zwlr_virtual_pointer_v1_destroy(pointer);
        zwlr_virtual_pointer_manager_v1_destroy(manager);
    }
    if (seat != nullptr) {
        wl_seat_destroy(seat);
    }
    return status;
}
