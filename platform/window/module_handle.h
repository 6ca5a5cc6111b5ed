#pragma once

#include "platform/api/types.h"

namespace plat::window {

// The handle of the program's one module (HINSTANCE): a fixed value that is not null and never
// names another object. The module's resources are the desktop's (Desktop::module_resources).
inline HINSTANCE module_handle() {
    return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x00400000));
}

}  // namespace plat::window
