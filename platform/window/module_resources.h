#pragma once

#include "platform/api/types.h"

namespace plat::res {
class ResourceFile;
}

namespace plat::window {

// The resources of the program's one module (HINSTANCE). The program registers them at start-up
// (plat::framework::run does it for the executable); a test registers its own file, or null to
// go back to none. Until a file is registered the module holds no resources, so dialogs, strings
// and icons fail to load as they do for an absent resource. The file must outlive its use.
void set_module_resources(const res::ResourceFile* file);
const res::ResourceFile& module_resources();

// The module's handle: a fixed, non-null value.
HINSTANCE module_handle();

}  // namespace plat::window
