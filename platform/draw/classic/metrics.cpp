#include "platform/draw/classic/metrics.h"

#include "platform/draw/display_scale.h"

namespace plat::draw::classic {

const Metrics& metrics() {
    static const Metrics values{
        .caption_height = scaled(18),
        .frame_width = scaled(3),
        .border_width = scaled(1),
        .caption_button_width = scaled(16),
        .caption_button_height = scaled(14),
        .small_icon = scaled(16),
        .icon = scaled(32),
        .edge = scaled(2),
        .menu_separator_height = scaled(9),
    };
    return values;
}

}  // namespace plat::draw::classic
