/*
 * Works out where a window's border, caption parts and client area lie, without drawing anything.
 * Going from window to client and from client to window uses the same border and caption-band
 * helpers, so the two agree as long as the window is large enough that nothing is clamped. A
 * change to the band or border belongs in those helpers.
 */
#include "platform/draw/classic/frame.h"

#include <algorithm>

#include "platform/draw/classic/metrics.h"

namespace plat::draw::classic {
namespace {

int frame_width(FrameKind kind) {
    switch (kind) {
        case FrameKind::None:
            return 0;
        case FrameKind::Thin:
            return metrics().border_width;
        case FrameKind::Modal:
            return metrics().frame_width;
    }
    return 0;
}

// The caption bar plus the one face-coloured line between it and the client area.
int caption_band(const FrameStyle& style) {
    return style.caption ? metrics().caption_height + 1 : 0;
}

}  // namespace

FrameLayout compute_frame_layout(PixelRect window, const FrameStyle& style) {
    const Metrics& m = metrics();
    FrameLayout layout;
    layout.window = PixelRect{0, 0, window.width, window.height};
    layout.frame = frame_width(style.frame);
    const int f = layout.frame;
    const int inner_width = std::max(0, window.width - 2 * f);
    // In a short window the band gives way before the border: with a border of 3 and a band of 19,
    // a height of 20 leaves 14 for the band and none for the client.
    const int band = std::min(caption_band(style), std::max(0, window.height - 2 * f));
    layout.client = PixelRect{f, f + band, inner_width, std::max(0, window.height - 2 * f - band)};
    if (!style.caption) {
        return layout;
    }
    // Normally one line shorter than the band, leaving the separator line; a squeezed band can go
    // entirely to the caption.
    layout.caption = PixelRect{f, f, inner_width, std::min(m.caption_height, band)};
    const PixelRect& cap = layout.caption;
    const int button_y = cap.y + (cap.height - m.caption_button_height) / 2;
    int title_left = cap.x + 2;
    int title_right = cap.x + cap.width - 2;
    // Without the system menu the minimize and maximize buttons are not placed either, whatever
    // the style asks for.
    if (style.system_menu) {
        layout.icon = PixelRect{cap.x + 1, cap.y + (cap.height - m.small_icon) / 2, m.small_icon,
                                m.small_icon};
        title_left = layout.icon.x + layout.icon.width + 2;
        // Buttons are placed from right to left. With a caption at x 3, 194 wide, and 16-pixel
        // buttons, close lies at 179, maximize at 161 after a gap of 2, minimize at 145 touching
        // it, and the title ends at 143.
        layout.close = PixelRect{cap.x + cap.width - 2 - m.caption_button_width, button_y,
                                 m.caption_button_width, m.caption_button_height};
        title_right = layout.close.x - 2;
        if (style.minimize_box || style.maximize_box) {
            layout.maximize = PixelRect{layout.close.x - 2 - m.caption_button_width, button_y,
                                        m.caption_button_width, m.caption_button_height};
            layout.minimize = PixelRect{layout.maximize.x - m.caption_button_width, button_y,
                                        m.caption_button_width, m.caption_button_height};
            title_right = layout.minimize.x - 2;
        }
    }
    layout.title = PixelRect{title_left, cap.y, std::max(0, title_right - title_left), cap.height};
    return layout;
}

// The position moves as well, so the client area stays where `client` puts it: (0, 0, 200, 100)
// with a border of 3 and a band of 19 gives (-3, -22, 206, 125).
PixelRect window_rect_for_client(PixelRect client, const FrameStyle& style) {
    const int f = frame_width(style.frame);
    const int band = caption_band(style);
    return PixelRect{client.x - f, client.y - f - band, client.width + 2 * f,
                     client.height + 2 * f + band};
}

}  // namespace plat::draw::classic
