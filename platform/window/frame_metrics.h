#pragma once

#include "platform/api/types.h"
#include "platform/draw/classic/frame.h"
#include "platform/draw/surface.h"

namespace plat::window {

// The layout of a top-level window's frame and caption, in window coordinates (0, 0 is the
// window's top-left corner): the classic look's own. Hit testing and drawing both use it, so they
// always agree. Parts that the style does not have are empty rectangles.
using FrameLayout = draw::classic::FrameLayout;

// The classic look's frame (draw::classic::compute_frame_layout) in the window core's terms:
// window styles in, hit-test codes out.
class FrameMetrics {
public:
    // What window style bits (WS_*) and extended style bits (WS_EX_*) ask of the frame. A child
    // window's WS_GROUP and WS_TABSTOP share the bits of the caption's boxes: only a top-level
    // window's caption shows its system menu and boxes.
    static draw::classic::FrameStyle frame_style(DWORD style, DWORD ex_style);
    // The layout of a top-level window of the given outer size and styles.
    static FrameLayout layout(int width, int height, DWORD style, DWORD ex_style);
    // The window size that gives a client area of the given size.
    static PixelRect window_for_client(PixelRect client, DWORD style, DWORD ex_style);
    // What lies at (x, y), window coordinates: HTCLIENT, HTCAPTION, HTSYSMENU, HTMINBUTTON,
    // HTMAXBUTTON, HTCLOSE, HTBORDER, or HTNOWHERE outside the window. A greyed minimise button
    // (no WS_MINIMIZEBOX in `style`) is caption; a greyed maximise button still reports
    // HTMAXBUTTON, and its click does nothing.
    static LRESULT hit_test(const FrameLayout& layout, DWORD style, int x, int y);
};

RECT to_rect(const PixelRect& rect);
PixelRect to_pixel_rect(const RECT& rect);

}  // namespace plat::window
