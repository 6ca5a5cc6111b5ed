/*
 * Translates between window style bits, frame geometry and hit-test codes. The style bits first
 * become a FrameStyle, from which the classic drawing code computes the rectangles;
 * window_for_client gets the outer size from the client size, then lays that size out again to
 * find where the client lands. No state is kept, so a caller must pass matching styles to each
 * call.
 */
#include "platform/window/frame_metrics.h"

#include <algorithm>

#include "platform/api/constants.h"
#include "platform/draw/classic/frame.h"

namespace plat::window {

namespace classic = draw::classic;

RECT to_rect(const PixelRect& rect) {
    return RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

PixelRect to_pixel_rect(const RECT& rect) {
    // An inverted RECT becomes empty rather than negative: left 10 and right 4 give width 0.
    return {rect.left, rect.top, std::max(0, rect.right - rect.left),
            std::max(0, rect.bottom - rect.top)};
}

classic::FrameStyle FrameMetrics::frame_style(DWORD style, DWORD ex_style) {
    classic::FrameStyle out;
    out.caption = (style & WS_CAPTION) == WS_CAPTION;
    // WS_CAPTION contains the WS_DLGFRAME bit, so a captioned window takes this branch; testing
    // WS_BORDER first would make it Thin.
    if ((ex_style & WS_EX_DLGMODALFRAME) != 0 || (style & (WS_DLGFRAME | WS_THICKFRAME)) != 0) {
        out.frame = classic::FrameKind::Modal;
    } else if ((style & WS_BORDER) != 0) {
        out.frame = classic::FrameKind::Thin;
    } else {
        out.frame = classic::FrameKind::None;
    }
    const bool captioned = out.caption && (style & WS_CHILD) == 0;
    out.system_menu = captioned && (style & WS_SYSMENU) != 0;
    out.minimize_box = out.system_menu && (style & WS_MINIMIZEBOX) != 0;
    out.maximize_box = out.system_menu && (style & WS_MAXIMIZEBOX) != 0;
    return out;
}

FrameLayout FrameMetrics::layout(int width, int height, DWORD style, DWORD ex_style) {
    return classic::compute_frame_layout({0, 0, width, height}, frame_style(style, ex_style));
}

PixelRect FrameMetrics::window_for_client(PixelRect client, DWORD style, DWORD ex_style) {
    const PixelRect size = classic::window_rect_for_client({0, 0, client.width, client.height},
                                                           frame_style(style, ex_style));
    const FrameLayout inside = layout(size.width, size.height, style, ex_style);
    // If the client sits at (3, 22) inside the window and is wanted at (100, 100), the window goes
    // to (97, 78).
    return {client.x - inside.client.x, client.y - inside.client.y, size.width, size.height};
}

LRESULT FrameMetrics::hit_test(const FrameLayout& layout, DWORD style, int x, int y) {
    if (!contains(layout.window, x, y)) {
        return HTNOWHERE;
    }
    if (contains(layout.client, x, y)) {
        return HTCLIENT;
    }
    struct Part {
        const PixelRect* rect;
        LRESULT code;
    };
    // The caption comes last so that an icon or button lying over it wins.
    const Part parts[] = {{&layout.icon, HTSYSMENU},
                          {&layout.close, HTCLOSE},
                          {&layout.minimize, HTMINBUTTON},
                          {&layout.maximize, HTMAXBUTTON},
                          {&layout.caption, HTCAPTION}};
    for (const Part& part : parts) {
        if (contains(*part.rect, x, y)) {
            // A greyed minimise button is no button.
            return (part.code == HTMINBUTTON && !(style & WS_MINIMIZEBOX)) ? HTCAPTION : part.code;
        }
    }
    return HTBORDER;
}

}  // namespace plat::window
