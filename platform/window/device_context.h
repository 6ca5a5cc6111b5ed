#pragma once

#include <memory>

#include "platform/api/types.h"
#include "platform/draw/surface.h"

namespace plat::draw {
class Canvas;
}

namespace plat::window {

// What an HDC names: a window's client area on its top-level window's image, clipped to the part
// being painted. Made by BeginPaint or GetDC and gone after EndPaint or ReleaseDC.
class DeviceContext {
public:
    DeviceContext(HWND window, draw::Surface* target, PixelRect clip, int origin_x, int origin_y);
    ~DeviceContext();

    HWND window() const { return window_; }
    draw::Surface& target() const { return *target_; }
    PixelRect clip() const { return clip_; }    // Surface coordinates.
    int origin_x() const { return origin_x_; }  // Where client (0, 0) lies on the surface.
    int origin_y() const { return origin_y_; }
    // Fills a rectangle given in client coordinates, clipped; needs nothing of the drawing layer.
    void fill(PixelRect client_rect, draw::Pixel color);
    // Draws an image (alpha below half is transparent) scaled by nearest neighbour to `dest` in
    // client coordinates, clipped.
    void draw_image(const draw::Surface& image, PixelRect dest);
    // The canvas over this context, made on first use (see canvas_of).
    draw::Canvas& canvas();

private:
    HWND window_;
    draw::Surface* target_;
    PixelRect clip_;
    int origin_x_;
    int origin_y_;
    std::unique_ptr<draw::Canvas> canvas_;
};

// The canvas of a device context: client coordinates, clipped to the area being painted. Null
// for a stale or foreign HDC. Valid until EndPaint or ReleaseDC. An entry point, as BeginPaint and
// GetDC are: it finds the context on the desktop of the process.
draw::Canvas* canvas_of(HDC dc);

}  // namespace plat::window
