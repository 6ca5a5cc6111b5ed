#pragma once

#include "platform/api/types.h"
#include "platform/draw/classic/colors.h"
#include "platform/draw/surface.h"

namespace plat::window {

// The system colours of `colors` (the desktop's scheme) by COLOR_* index, as 0x00BBGGRR
// (GetSysColor) and as an opaque pixel. An unknown index gives black.
DWORD system_color(const draw::classic::Colors& colors, int index);
draw::Pixel system_pixel(const draw::classic::Colors& colors, int index);
draw::Pixel pixel_from_colorref(DWORD color);

}  // namespace plat::window
