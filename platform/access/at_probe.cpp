#include "platform/access/at_probe.h"

#include <cstdlib>
#include <cstring>

namespace plat::access {
namespace {

bool env_is(const char* name, const char* value) {
    const char* set = std::getenv(name);
    return set && std::strcmp(set, value) == 0;
}

}  // namespace

std::optional<bool> accessibility_from_environment() {
    if (env_is("NO_AT_BRIDGE", "1")) {
        return false;
    }
    if (env_is("GNOME_ACCESSIBILITY", "1")) {
        return true;
    }
    // Without a session bus address libdbus would try to launch one; there is nothing to ask.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || *address == '\0') {
        return false;
    }
    return std::nullopt;
}

}  // namespace plat::access
