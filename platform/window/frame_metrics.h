#pragma once

#include "platform/api/types.h"
#include "platform/draw/surface.h"

namespace plat::window {

// The layout of a top-level window's frame and caption, in window coordinates (0, 0 is the
// window's top-left corner). Hit testing and drawing both use it, so they always agree. Parts
// that the style does not have are empty rectangles.
struct FrameLayout {
    draw::PixelRect client;
    draw::PixelRect caption;  // The whole caption bar.
    draw::PixelRect icon;     // The small icon: the system menu.
    draw::PixelRect title;    // The caption less icon and buttons.
    draw::PixelRect minimize_button;
    draw::PixelRect maximize_button;  // Drawn greyed when the style has no maximise box.
    draw::PixelRect close_button;
    int border = 0;  // Width of the frame on each side.
};

// The classic look's frame, as the drawing layer lays it out (draw::classic::compute_frame_layout),
// in the window core's terms.
class FrameMetrics {
public:
    static int border_for(DWORD style, DWORD ex_style);
    // The layout of a top-level window of the given outer size and styles.
    static FrameLayout layout(int width, int height, DWORD style, DWORD ex_style);
    // The window size that gives a client area of the given size.
    static draw::PixelRect window_for_client(draw::PixelRect client, DWORD style, DWORD ex_style);
    // HTCLIENT, HTCAPTION, HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTBORDER or HTNOWHERE.
    static LRESULT hit_test(const FrameLayout& layout, int width, int height, DWORD style, int x,
                            int y);
};

bool contains(const draw::PixelRect& rect, int x, int y);
bool is_empty(const draw::PixelRect& rect);
draw::PixelRect intersect(const draw::PixelRect& a, const draw::PixelRect& b);
draw::PixelRect unite(const draw::PixelRect& a, const draw::PixelRect& b);  // Bounding box.
draw::PixelRect offset(draw::PixelRect rect, int dx, int dy);
RECT to_rect(const draw::PixelRect& rect);
draw::PixelRect to_pixel_rect(const RECT& rect);

}  // namespace plat::window
