#include "platform/api/functions.h"
#include "platform/draw/classic/metrics.h"
#include "platform/window/desktop.h"
#include "platform/window/device_context.h"
#include "platform/window/system_colors.h"

// Painting: invalidation, paint and window device contexts, and the two drawing calls the
// program uses directly.

using plat::window::Desktop;
using plat::window::window_from;

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    if (!window_from(window)) {
        return FALSE;
    }
    if (rect) {
        const plat::PixelRect area = plat::window::to_pixel_rect(*rect);
        Desktop::instance().invalidate(window, &area,
                                       erase ? plat::window::Erase::Yes : plat::window::Erase::No);
    } else {
        Desktop::instance().invalidate(window, nullptr,
                                       erase ? plat::window::Erase::Yes : plat::window::Erase::No);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    if (!window_from(window)) {
        return FALSE;
    }
    Desktop::instance().update(window);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!paint || !window_from(window)) {
        return nullptr;
    }
    return Desktop::instance().begin_paint(window, *paint);
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    Desktop* const desktop = Desktop::current();
    if (!paint || !desktop) {
        return FALSE;
    }
    desktop->end_paint(window, *paint);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (!window_from(window)) {
        return nullptr;
    }
    return Desktop::instance().get_dc(window);
}

int ReleaseDC(HWND, HDC dc) {
    Desktop* const desktop = Desktop::current();
    if (!desktop || !desktop->device_context(dc)) {
        return 0;
    }
    desktop->release_dc(dc);
    return 1;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        return FALSE;
    }
    plat::window::DeviceContext* context = desktop->device_context(dc);
    const int size = plat::draw::classic::metrics().icon;
    const plat::draw::Surface* image = desktop->icons().image(icon, size);
    if (!context || !image) {
        return FALSE;
    }
    context->draw_image(*image, {x, y, size, size});
    return TRUE;
}

BOOL FillRect(HDC dc, LPCRECT rect, DWORD color) {
    Desktop* const desktop = Desktop::current();
    if (!rect || !desktop) {
        return FALSE;
    }
    plat::window::DeviceContext* context = desktop->device_context(dc);
    if (!context) {
        return FALSE;
    }
    context->fill(plat::window::to_pixel_rect(*rect), plat::window::pixel_from_colorref(color));
    return TRUE;
}
