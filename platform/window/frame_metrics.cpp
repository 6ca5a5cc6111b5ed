#include "platform/window/frame_metrics.h"

#include <algorithm>

#include "platform/api/constants.h"
#include "platform/draw/classic/frame.h"

namespace plat::window {

namespace classic = draw::classic;

bool contains(const draw::PixelRect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

bool is_empty(const draw::PixelRect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

draw::PixelRect intersect(const draw::PixelRect& a, const draw::PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

draw::PixelRect unite(const draw::PixelRect& a, const draw::PixelRect& b) {
    if (is_empty(a)) {
        return b;
    }
    if (is_empty(b)) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

draw::PixelRect offset(draw::PixelRect rect, int dx, int dy) {
    rect.x += dx;
    rect.y += dy;
    return rect;
}

RECT to_rect(const draw::PixelRect& rect) {
    return RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

draw::PixelRect to_pixel_rect(const RECT& rect) {
    return {rect.left, rect.top, std::max(0, rect.right - rect.left),
            std::max(0, rect.bottom - rect.top)};
}

namespace {

classic::FrameStyle style_of(DWORD style, DWORD ex_style) {
    return classic::frame_style_from_bits(style, ex_style);
}

}  // namespace

int FrameMetrics::border_for(DWORD style, DWORD ex_style) {
    return classic::compute_frame_layout({0, 0, 100, 100}, style_of(style, ex_style)).frame;
}

FrameLayout FrameMetrics::layout(int width, int height, DWORD style, DWORD ex_style) {
    const classic::FrameLayout from =
        classic::compute_frame_layout({0, 0, width, height}, style_of(style, ex_style));
    FrameLayout out;
    out.client = from.client;
    out.caption = from.caption;
    out.icon = from.icon;
    out.title = from.title;
    out.minimize_button = from.minimize;
    out.maximize_button = from.maximize;
    out.close_button = from.close;
    out.border = from.frame;
    return out;
}

draw::PixelRect FrameMetrics::window_for_client(draw::PixelRect client, DWORD style,
                                                DWORD ex_style) {
    const draw::PixelRect size = classic::window_rect_for_client(
        {0, 0, client.width, client.height}, style_of(style, ex_style));
    const FrameLayout inside = layout(size.width, size.height, style, ex_style);
    return {client.x - inside.client.x, client.y - inside.client.y, size.width, size.height};
}

LRESULT FrameMetrics::hit_test(const FrameLayout& layout, int width, int height, DWORD style, int x,
                               int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return HTNOWHERE;
    }
    if (contains(layout.client, x, y)) {
        return HTCLIENT;
    }
    struct Part {
        const draw::PixelRect* rect;
        LRESULT code;
    };
    const Part parts[] = {{&layout.icon, HTSYSMENU},
                          {&layout.close_button, HTCLOSE},
                          {&layout.minimize_button, HTMINBUTTON},
                          {&layout.maximize_button, HTMAXBUTTON},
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
