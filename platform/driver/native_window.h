#pragma once

#include <cstdint>

namespace plat::driver {

// A driver's own name for one of its top-level windows. Zero names no window.
using NativeWindow = std::uint32_t;

}  // namespace plat::driver
