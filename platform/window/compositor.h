#pragma once

#include <memory>
#include <vector>

#include "platform/api/types.h"
#include "platform/base/pixel_rect.h"
#include "platform/draw/surface.h"
#include "platform/window/handle_table.h"
#include "platform/window/options.h"

namespace plat::window {

class Desktop;
class DeviceContext;
class Window;

// The desktop's part that paints: it keeps each window's update area, schedules WM_PAINT, hands
// out device contexts, draws frames and gives every changed top-level image to the driver.
//
// Each top-level window has one image (its Surface) that holds its frame and every child; a
// window paints into it through a device context clipped to its own client area and to those of
// its ancestors. The update area of a window is a bounding rectangle in client coordinates.
class Compositor {
public:
    explicit Compositor(Desktop& desktop);
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // The whole client area when `client_area` is null.
    void invalidate(HWND handle, const PixelRect* client_area, Erase erase);
    // Marks the part of the parent that a child covers (for hiding or moving it).
    void invalidate_under(HWND child);
    void invalidate_frame(HWND handle);
    void validate(HWND handle);
    bool needs_paint(HWND handle) const;
    // The first shown window, topmost first and parents before children, that needs painting.
    HWND next_to_paint() const;

    HDC begin_paint(HWND handle, PAINTSTRUCT& paint);
    void end_paint(const PAINTSTRUCT& paint);
    HDC get_dc(HWND handle);
    void release_dc(HDC dc);
    DeviceContext* device_context(HDC dc) const { return contexts_.get(dc); }
    // Paints now if the window needs it.
    void update(HWND handle);
    // Draws pending frames and hands every changed top-level image to the driver.
    void present_pending();
    // The top-level image as last composed (null for a child or a stale handle).
    draw::Surface* surface_of(HWND top_level);
    // Closes the device contexts of a window that is being destroyed, and of its descendants.
    void forget(HWND handle);

private:
    HWND next_to_paint_under(HWND handle) const;
    void paint_frame(HWND top_level);
    void ensure_surface(Window& top_level);
    HDC make_context(HWND handle, PixelRect clip_in_client);

    Desktop& desktop_;
    HandleTable<DeviceContext, HDC> contexts_;
    std::vector<HDC> open_contexts_;
};

}  // namespace plat::window
