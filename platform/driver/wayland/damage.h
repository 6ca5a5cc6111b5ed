#pragma once

#include <cstdint>

#include "platform/base/pixel_rect.h"
#include "platform/draw/surface.h"

namespace plat::driver::wayland {

// The smallest rectangle of `after` whose pixels differ from `before`, an image of at least
// after's size laid out in rows of `before_stride` pixels (a window's buffer as the compositor
// shows it now). Empty (width 0) when nothing differs.
PixelRect changed_area(const draw::Surface& after, const std::uint32_t* before, int before_stride);

}  // namespace plat::driver::wayland
