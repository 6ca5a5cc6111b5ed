#pragma once

#include "platform/api/types.h"
#include "platform/draw/surface.h"

namespace plat::window {

// The classic system colours by COLOR_* index, as 0x00BBGGRR (GetSysColor) and as an opaque
// pixel. An unknown index gives black.
DWORD system_color(int index);
draw::Pixel system_pixel(int index);
draw::Pixel pixel_from_colorref(DWORD color);

}  // namespace plat::window
