// Gives one of KWin's outputs a scale of its own, as its display settings do, through KDE's
// output-management protocol: KWin's --scale gives every virtual output the same one.
//   kwin-output-scale INDEX SCALE
// INDEX counts KWin's outputs in the order it announces them (0 is the first); SCALE is the new
// scale, 1 to 4. Exit status 0 once KWin has applied it, 1 when it refuses or offers no output
// management, 2 on malformed arguments.

#include <wayland-client.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"
#include "tests/lanes/lane_tool.h"

namespace {

using quorvane::test::Binding;
using quorvane::test::LaneTool;
using quorvane::test::parse_number;

// The scales that KWin takes, and the versions this tool speaks.
constexpr double kLeastScale = 1.0;
constexpr double kGreatestScale = 4.0;
constexpr std::uint32_t kManagementVersion = 1;
constexpr std::uint32_t kDeviceVersion = 1;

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
    long index = -1;
    char* end = nullptr;
    const bool index_read = argc == 3 && parse_number(argv[1], 0, LONG_MAX, index);
    const double scale = argc == 3 ? std::strtod(argv[2], &end) : 0.0;
    if (!index_read || end == argv[2] || *end != '\0' || scale < kLeastScale ||
        scale > kGreatestScale) {
        std::fprintf(stderr, "usage: kwin-output-scale INDEX SCALE (1 to 4)\n");
        return 2;
    }
    // The devices' own events are not needed: without a listener libwayland drops them.
    const LaneTool tool("kwin-output-scale",
                        {{&kde_output_management_v2_interface, kManagementVersion},
                         {&kde_output_device_v2_interface, kDeviceVersion, Binding::Every}});
    if (!tool.connected()) {
        return 1;
    }
    auto* management = tool.first<kde_output_management_v2>(kde_output_management_v2_interface);
    // In the order KWin announced them.
    const auto devices = tool.every<kde_output_device_v2>(kde_output_device_v2_interface);
    Answer answer = Answer::None;
    if (management == nullptr || static_cast<std::size_t>(index) >= devices.size()) {
        std::fprintf(stderr, "kwin-output-scale: no output management, or no output %ld\n", index);
    } else {
        kde_output_configuration_v2* configuration =
            kde_output_management_v2_create_configuration(management);
        kde_output_configuration_v2_add_listener(configuration, &kConfigurationListener, &answer);
        kde_output_configuration_v2_scale(configuration, devices[index],
                                          wl_fixed_from_double(scale));
        kde_output_configuration_v2_apply(configuration);
        while (answer == Answer::None && wl_display_dispatch(tool.display()) >= 0) {
        }
        kde_output_configuration_v2_destroy(configuration);
        if (answer == Answer::Failed) {
            std::fprintf(stderr, "kwin-output-scale: KWin refused the scale\n");
        }
    }
    for (kde_output_device_v2* device : devices) {
        kde_output_device_v2_destroy(device);
    }
    if (management != nullptr) {
        kde_output_management_v2_destroy(management);
    }
    return answer == Answer::Applied ? 0 : 1;
}
