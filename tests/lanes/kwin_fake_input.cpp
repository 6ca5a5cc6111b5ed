// Presses keys and moves and clicks the pointer in KWin through its fake-input protocol, as a
// keyboard and a mouse would: KWin's virtual outputs have no input devices of their own.
//   kwin-fake-input STEP...
// A step is `press CODE`, `release CODE` (a Linux input key code), `move X Y` (logical
// pixels), `button press|release` (the left button) or `wait MS`. KWin offers the protocol only
// to a client it can identify, that is one running as the compositor's own user. Exit status 0
// when every step was sent, 1 when the compositor offers no fake input, 2 on a malformed step.

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "fake-input-client-protocol.h"

namespace {

// The protocol's version that brought keyboard_key; absolute motion came before it.
constexpr std::uint32_t kKeyboardVersion = 4;

struct Globals {
    org_kde_kwin_fake_input* fake_input = nullptr;
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
        version >= kKeyboardVersion) {
        globals->fake_input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, kKeyboardVersion));
    }
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{on_global, on_global_remove};

// A decimal number within [minimum, maximum], or nothing.
bool parse_number(const char* text, long minimum, long maximum, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= minimum && value <= maximum;
}

// Sends the steps from argv[first] on; false at the first malformed one.
bool send_steps(org_kde_kwin_fake_input* input, wl_display* display, int first, int count,
                char** argv) {
    for (int i = first; i < count; ++i) {
        const std::string verb = argv[i];
        long a = 0;
        long b = 0;
        if ((verb == "press" || verb == "release") && i + 1 < count &&
            parse_number(argv[i + 1], 1, KEY_MAX, a)) {
            org_kde_kwin_fake_input_keyboard_key(input, static_cast<std::uint32_t>(a),
                                                 verb == "press" ? 1 : 0);
            i += 1;
        } else if (verb == "move" && i + 2 < count && parse_number(argv[i + 1], 0, 1 << 15, a) &&
                   parse_number(argv[i + 2], 0, 1 << 15, b)) {
            org_kde_kwin_fake_input_pointer_motion_absolute(input,
                                                            wl_fixed_from_int(static_cast<int>(a)),
                                                            wl_fixed_from_int(static_cast<int>(b)));
            i += 2;
        } else if (verb == "button" && i + 1 < count &&
                   (std::strcmp(argv[i + 1], "press") == 0 ||
                    std::strcmp(argv[i + 1], "release") == 0)) {
            org_kde_kwin_fake_input_button(input, BTN_LEFT,
                                           std::strcmp(argv[i + 1], "press") == 0 ? 1 : 0);
            i += 1;
        } else if (verb == "wait" && i + 1 < count && parse_number(argv[i + 1], 0, 10000, a)) {
            wl_display_roundtrip(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(a));
            i += 1;
        } else {
            std::fprintf(stderr, "kwin-fake-input: bad step at \"%s\"\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kwin-fake-input: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    int status = 1;
    if (globals.fake_input == nullptr) {
        std::fprintf(stderr, "kwin-fake-input: the compositor offers no fake input\n");
    } else {
        org_kde_kwin_fake_input_authenticate(globals.fake_input, "Quorvane lane tests",
                                             "drives the program under test");
        status = send_steps(globals.fake_input, display, 1, argc, argv) ? 0 : 2;
        wl_display_roundtrip(display);
        org_kde_kwin_fake_input_destroy(globals.fake_input);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}
