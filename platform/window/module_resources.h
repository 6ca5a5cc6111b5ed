#pragma once

#include "platform/api/types.h"

namespace plat::res {
class ResourceFile;
}

namespace plat::window {

// The resources of the program's one module (HINSTANCE). By default they are the program's own
// embedded resources; a test installs its own file (or null to go back to the default). The file
// must outlive its use.
void set_module_resources(const res::ResourceFile* file);
const res::ResourceFile& module_resources();

// The module's handle: a fixed, non-null value.
HINSTANCE module_handle();

}  // namespace plat::window
