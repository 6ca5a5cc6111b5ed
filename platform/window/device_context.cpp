/*
 * Paints solid fills and scaled images straight into the surface behind a device context. Both
 * operations take client coordinates, shift them by the stored origin and cut the result to the
 * clip and the surface's bounds, so pixels outside either are left alone.
 */
#include "platform/window/device_context.h"

#include "platform/draw/canvas.h"
#include "platform/window/frame_metrics.h"

namespace plat::window {

DeviceContext::DeviceContext(HWND window, draw::Surface* target, PixelRect clip, int origin_x,
                             int origin_y)
    : window_(window), target_(target), clip_(clip), origin_x_(origin_x), origin_y_(origin_y) {}

// Defined here, where canvas.h makes Canvas a complete type, as the unique_ptr member needs to
// delete it.
DeviceContext::~DeviceContext() = default;

void DeviceContext::fill(PixelRect client_rect, draw::Pixel color) {
    const PixelRect area = intersect(intersect(offset(client_rect, origin_x_, origin_y_), clip_),
                                     PixelRect{0, 0, target_->width, target_->height});
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            target_->at(x, y) = color;
        }
    }
}

void DeviceContext::draw_image(const draw::Surface& image, PixelRect dest) {
    if (image.width <= 0 || image.height <= 0 || dest.width <= 0 || dest.height <= 0) {
        return;
    }
    const PixelRect on_surface = offset(dest, origin_x_, origin_y_);
    const PixelRect area =
        intersect(intersect(on_surface, clip_), PixelRect{0, 0, target_->width, target_->height});
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            // Measured from the unclipped destination, so clipping does not shift the image. A
            // 2-pixel row drawn 4 wide reads columns 0, 0, 1, 1.
            const int ix = (x - on_surface.x) * image.width / dest.width;
            const int iy = (y - on_surface.y) * image.height / dest.height;
            const draw::Pixel p = image.at(ix, iy);
            if ((p >> 24) >= 0x80) {
                target_->at(x, y) = p | 0xFF000000u;
            }
        }
    }
}

}  // namespace plat::window
