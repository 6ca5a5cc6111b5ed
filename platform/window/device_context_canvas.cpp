#include "platform/draw/canvas.h"
#include "platform/window/desktop.h"
#include "platform/window/device_context.h"

// Kept apart from device_context.cpp: only callers of canvas_of need the drawing layer's canvas.

namespace plat::window {

draw::Canvas& DeviceContext::canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<draw::Canvas>(*target_, clip_, origin_x_, origin_y_);
    }
    return *canvas_;
}

draw::Canvas* canvas_of(HDC dc) {
    Desktop* const desktop = Desktop::current();
    DeviceContext* context = desktop ? desktop->device_context(dc) : nullptr;
    return context ? &context->canvas() : nullptr;
}

}  // namespace plat::window
