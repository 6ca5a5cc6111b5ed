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
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

// The largest motion that one step takes: beyond any output the lanes make.
constexpr long kFarthest = 1 << 15;

struct Globals {
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    wl_seat* seat = nullptr;
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{on_global, on_global_remove};

bool parse_number(const char* text, long minimum, long maximum, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= minimum && value <= maximum;
}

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

bool send_steps(zwlr_virtual_pointer_v1* pointer, wl_display* display, int count, char** argv) {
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
        } else if (verb == "wait" && i + 1 < count && parse_number(argv[i + 1], 0, 10000, a)) {
            wl_display_roundtrip(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(a));
            i += 1;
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
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "sway-virtual-pointer: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    int status = 1;
    if (globals.manager == nullptr) {
        std::fprintf(stderr, "sway-virtual-pointer: the compositor offers no virtual pointer\n");
    } else {
        zwlr_virtual_pointer_v1* pointer =
            zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
        status = send_steps(pointer, display, argc, argv) ? 0 : 2;
        wl_display_roundtrip(display);
        zwlr_virtual_pointer_v1_destroy(pointer);
        zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    }
    if (globals.seat != nullptr) {
        wl_seat_destroy(globals.seat);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}
