/*
 * Fixes the scale, the method and the buffer scale once in the constructor; the conversions
 * between pixels, buffer lengths and logical units then only read them.
 */
#include "platform/driver/wayland/surface_scale.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/base/scale_step.h"

namespace plat::driver::wayland {
namespace {

constexpr double kLeast = 1.0;
constexpr double kGreatest = 4.0;

bool is_integer(double value) {
    // The tolerance lets a scale such as 1.9999999 count as 2.
    return std::abs(value - std::round(value)) < 1e-6;
}

}  // namespace

// Members are initialized in the order they are declared, and each initializer here reads the ones
// before it, so scale_, method_ and buffer_scale_ must stay in that order. A scale that is not
// finite counts as 1.
SurfaceScale::SurfaceScale(double scale, Viewporter viewporter)
    : scale_(std::clamp(std::isfinite(scale) ? scale : kLeast, kLeast, kGreatest)),
      method_(viewporter == Viewporter::Always ||
                      (!is_integer(scale_) && viewporter == Viewporter::Offered)
                  ? Method::Viewport
                  : Method::BufferScale),
      buffer_scale_(method_ == Method::BufferScale && is_integer(scale_)
                        ? static_cast<int>(std::lround(scale_))
                        : 1) {
    if (method_ == Method::BufferScale && !is_integer(scale_)) {
        // No viewport: the image is shown as it is, one pixel a logical unit.
        scale_ = 1.0;
    }
    assert(buffer_scale_ >= 1 && buffer_scale_ <= 4);
}

int SurfaceScale::size_step() const {
    return method_ == Method::BufferScale ? buffer_scale_ : whole_pixel_step(scale_);
}

int SurfaceScale::logical_length(int pixels) const {
    const int length = std::max(pixels, 1);
    if (method_ == Method::BufferScale) {
        // Rounds up: 101 pixels at buffer scale 2 are 51 units, for which buffer_length gives 102
        // pixels.
        return (length + buffer_scale_ - 1) / buffer_scale_;
    }
    // At scale 1.5, 100 pixels are 66.67 units and give 67; a tiny image still gets one unit.
    return std::max(1, static_cast<int>(std::lround(length / scale_)));
}

int SurfaceScale::buffer_length(int pixels) const {
    const int length = std::max(pixels, 1);
    if (method_ == Method::BufferScale) {
        return logical_length(length) * buffer_scale_;
    }
    return length;
}

int SurfaceScale::to_pixels(double logical) const {
    // The cast alone would round toward zero: -0.5 at scale 1.5 is -0.75, which must become -1.
    return static_cast<int>(std::floor(logical * scale_));
}

int SurfaceScale::to_logical(int pixels) const {
    return static_cast<int>(std::lround(pixels / scale_));
}

}  // namespace plat::driver::wayland
