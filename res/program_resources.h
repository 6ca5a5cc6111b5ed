#pragma once

// The program's own resources, compiled from quorvane.rc and embedded in every binary that links
// quorvane_res. The platform does not know them: each executable hands them to the platform at
// start-up (plat::framework::run), as a loader hands a program its module.

#include <cstdint>
#include <span>

#include "platform/resource/resource_file.h"

namespace quorvane::res {

// The compiled resource file (.res). The bytes are static and live as long as the process.
std::span<const std::uint8_t> embedded_resource_bytes();

// The embedded resources, parsed on first use. They are produced by the build and checked by
// the tests, so a parse failure is a build defect: it is reported on standard error and the
// process aborts.
const plat::res::ResourceFile& program_resources();

}  // namespace quorvane::res
