// Presses keys and moves and clicks the pointer in KWin through its fake-input protocol, as a
// keyboard and a mouse would: KWin's virtual outputs have no input devices of their own.
//   kwin-fake-input STEP...
// A step is `press CODE`, `release CODE` (a Linux input key code), `move X Y` (logical
// pixels), `button press|release` (the left button) or `wait MS`. KWin offers the protocol only
// to a client it can identify, that is one running as the compositor's own user. Exit status 0
// when every step was sent, 1 when the compositor offers no fake input, 2 on a malformed step.

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fake-input-client-protocol.h"
#include "tests/lanes/lane_tool.h"

namespace {

using quorvane::test::LaneTool;
using quorvane::test::parse_number;

// The protocol's version that brought keyboard_key; absolute motion came before it.
constexpr std::uint32_t kKeyboardVersion = 4;

// Sends the steps from argv[first] on; false at the first malformed one.
bool send_steps(org_kde_kwin_fake_input* input, const LaneTool& tool, int first, int count,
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
        } else if (tool.wait_step(count, argv, i)) {
            // Waited, the compositor answered.
        } else {
            std::fprintf(stderr, "kwin-fake-input: bad step at \"%s\"\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const LaneTool tool("kwin-fake-input",
                        {{&org_kde_kwin_fake_input_interface, kKeyboardVersion}});
    if (!tool.connected()) {
        return 1;
    }
    auto* fake_input = tool.first<org_kde_kwin_fake_input>(org_kde_kwin_fake_input_interface);
    int status = 1;
    if (fake_input == nullptr) {
        std::fprintf(stderr, "kwin-fake-input: the compositor offers no fake input\n");
    } else {
        org_kde_kwin_fake_input_authenticate(fake_input, "Quorvane lane tests",
                                             "drives the program under test");
        status = send_steps(fake_input, tool, 1, argc, argv) ? 0 : 2;
        wl_display_roundtrip(tool.display());
        org_kde_kwin_fake_input_destroy(fake_input);
    }
    return status;
}
