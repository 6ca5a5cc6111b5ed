// Gives one of KWin's outputs a scale of its own, as its display settings do, through KDE's
// output-management protocol: KWin's --scale gives every virtual output the same one.
//   kwin-output-scale INDEX SCALE
// INDEX counts KWin's outputs in the order it announces them (0 is the first); SCALE is the new
// scale, 1 to 4. Exit status 0 once KWin has applied it, 1 when it refuses or offers no output
// management, 2 on malformed arguments.

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"

namespace {

// The scales that KWin takes, and the versions this tool speaks.
constexpr double kLeastScale = 1.0;
constexpr double kGreatestScale = 4.0;
constexpr std::uint32_t kManagementVersion = 1;
constexpr std::uint32_t kDeviceVersion = 1;

struct Globals {
    kde_output_management_v2* management = nullptr;
    std::vector<kde_output_device_v2*> devices;  // In the order KWin announced them.
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, kde_output_management_v2_interface.name) == 0) {
        globals->management = static_cast<kde_output_management_v2*>(wl_registry_bind(
            registry, name, &kde_output_management_v2_interface, kManagementVersion));
    } else if (std::strcmp(interface, kde_output_device_v2_interface.name) == 0) {
        // The device's own events are not needed: without a listener libwayland drops them.
        globals->devices.push_back(static_cast<kde_output_device_v2*>(
            wl_registry_bind(registry, name, &kde_output_device_v2_interface, kDeviceVersion)));
    }
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{on_global, on_global_remove};

enum class Answer { None, Applied, Failed };

void on_applied(void* data, kde_output_configuration_v2*) {
    *static_cast<Answer*>(data) = Answer::Applied;
}

void on_failed(void* data, kde_output_configuration_v2*) {
    *static_cast<Answer*>(data) = Answer::Failed;
}

const kde_output_configuration_v2_listener kConfigurationListener{on_applied, on_failed};

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long index = argc == 3 ? std::strtol(argv[1], &end, 10) : -1;
    const bool index_read = argc == 3 && end != argv[1] && *end == '\0' && index >= 0;
    const double scale = argc == 3 ? std::strtod(argv[2], &end) : 0.0;
    if (!index_read || end == argv[2] || *end != '\0' || scale < kLeastScale ||
        scale > kGreatestScale) {
        std::fprintf(stderr, "usage: kwin-output-scale INDEX SCALE (1 to 4)\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kwin-output-scale: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    Answer answer = Answer::None;
    if (globals.management == nullptr ||
        static_cast<std::size_t>(index) >= globals.devices.size()) {
        std::fprintf(stderr, "kwin-output-scale: no output management, or no output %ld\n", index);
    } else {
        kde_output_configuration_v2* configuration =
            kde_output_management_v2_create_configuration(globals.management);
        kde_output_configuration_v2_add_listener(configuration, &kConfigurationListener, &answer);
        kde_output_configuration_v2_scale(configuration, globals.devices[index],
                                          wl_fixed_from_double(scale));
        kde_output_configuration_v2_apply(configuration);
        while (answer == Answer::None && wl_display_dispatch(display) >= 0) {
        }
        kde_output_configuration_v2_destroy(configuration);
        if (answer == Answer::Failed) {
            std::fprintf(stderr, "kwin-output-scale: KWin refused the scale\n");
        }
    }
    for (kde_output_device_v2* device : globals.devices) {
        kde_output_device_v2_destroy(device);
    }
    if (globals.management != nullptr) {
        kde_output_management_v2_destroy(globals.management);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return answer == Answer::Applied ? 0 : 1;
}
