#include "platform/window/window.h"

#include "platform/draw/scale_scope.h"
#include "platform/window/frame_metrics.h"

namespace plat::window {

Window::Window(HWND handle, WindowClass window_class)
    : handle_(handle), class_(std::move(window_class)), procedure_(class_.procedure) {}

PixelRect Window::client_area() const {
    if (is_child()) {
        return {0, 0, bounds_.width, bounds_.height};
    }
    // The frame's size depends on the scale, and callers may ask about any window.
    const draw::ScaleScope scope(scale_);
    return FrameMetrics::layout(bounds_.width, bounds_.height, style_, ex_style_).client;
}

}  // namespace plat::window
