#pragma once

#include <cstdint>
#include <span>

#include "platform/resource/resource_file.h"

namespace plat::res {

// The program's compiled resource file (.res), embedded in the executable at build time. The
// bytes are static and live as long as the process. Provided by the quorvane_res library.
std::span<const std::uint8_t> embedded_resource_bytes();

// The embedded resources, parsed on first use. They are produced by the build and checked by
// the tests, so a parse failure is a build defect: it is reported on standard error and the
// process aborts.
const ResourceFile& program_resources();

}  // namespace plat::res
