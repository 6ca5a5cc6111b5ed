#include "platform/window/system_colors.h"

#include "platform/draw/classic/colors.h"

namespace plat::window {

namespace classic = draw::classic;

draw::Pixel system_pixel(int index) {
    return classic::sys_color(index).value_or(0xFF000000u);
}

DWORD system_color(int index) {
    return classic::to_colorref(system_pixel(index));
}

draw::Pixel pixel_from_colorref(DWORD color) {
    return classic::from_colorref(color);
}

}  // namespace plat::window
