#include "platform/draw/classic/metrics.h"

#include <map>

#include "platform/draw/display_scale.h"

namespace plat::draw::classic {

const Metrics& metrics() {
    // One entry for each scale that windows have been drawn at: a handful at most, as scales
    // come from the outputs' settings. Entries never move, so the references stay valid.
    static std::map<double, const Metrics> by_scale;
    const double scale = display_scale();
    auto found = by_scale.find(scale);
    if (found == by_scale.end()) {
        found = by_scale
                    .emplace(scale,
                             Metrics{
                                 .caption_height = scaled(18),
                                 .frame_width = scaled(3),
                                 .border_width = scaled(1),
                                 .caption_button_width = scaled(16),
                                 .caption_button_height = scaled(14),
                                 .small_icon = scaled(16),
                                 .icon = scaled(32),
                                 .edge = scaled(2),
                                 .menu_separator_height = scaled(9),
                             })
                    .first;
    }
    return found->second;
}

}  // namespace plat::draw::classic
