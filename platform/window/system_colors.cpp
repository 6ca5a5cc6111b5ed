#include "platform/window/system_colors.h"

namespace plat::window {

namespace classic = draw::classic;

draw::Pixel system_pixel(const classic::Colors& colors, int index) {
    return classic::sys_color(colors, index).value_or(0xFF000000u);
}

DWORD system_color(const classic::Colors& colors, int index) {
    return classic::to_colorref(system_pixel(colors, index));
}

draw::Pixel pixel_from_colorref(DWORD color) {
    return classic::from_colorref(color);
}

}  // namespace plat::window
