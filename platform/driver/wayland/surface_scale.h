#pragma once

#include "platform/base/pixel_rect.h"

namespace plat::driver::wayland {

// How a window's pixels map to the compositor's logical units. The program draws each window at
// its own scale (1 to 4, possibly fractional); the compositor measures surfaces, positions and
// the pointer in logical units of `scale` pixels.
//
// Two ways to show an image sharp: an integer scale is told to the compositor as the buffer's
// scale (the buffer's size must then be a whole multiple of it, so the image is padded on its
// right and bottom edges); any other scale goes through a viewport, whose destination is the
// logical size and whose source is the whole buffer (then no padding).
class SurfaceScale {
public:
    enum class Method { BufferScale, Viewport };
    // Whether the compositor offers wp_viewporter; Always where it offers fractional scales too
    // (wp_fractional_scale_v1), which are meant to be shown through a viewport, whole ones
    // included.
    enum class Viewporter { Offered, Absent, Always };

    // `scale` is clamped to [1, 4]. With Viewporter::Always every scale uses the viewport.
    // Otherwise an integer scale uses the buffer scale; another uses the viewport where the
    // compositor offers one, else is shown at buffer scale 1 (the image is then as large in
    // logical units as in pixels).
    SurfaceScale(double scale, Viewporter viewporter);

    double scale() const { return scale_; }
    Method method() const { return method_; }
    // The integer the buffer's scale is set to: the scale for Method::BufferScale, else 1.
    int buffer_scale() const { return buffer_scale_; }
    // The step that window sizes in pixels must be multiples of to be shown exactly: the buffer
    // scale with Method::BufferScale (a buffer is a whole multiple of it), else the least number
    // of pixels that is a whole number of logical units (whole_pixel_step).
    int size_step() const;

    // The logical length that shows `pixels` (at least 1): rounded to nearest with a viewport
    // (as the fractional-scale protocol defines the buffer's size), rounded up with a buffer
    // scale (the padded buffer covers it).
    int logical_length(int pixels) const;
    // The buffer's length for an image of `pixels`: with a buffer scale, the next whole multiple
    // of it (at least one multiple); otherwise `pixels` itself (at least 1).
    int buffer_length(int pixels) const;
    // A logical position (a window-relative pointer coordinate) in pixels, rounded toward minus
    // infinity, so that a pointer on a pixel's logical area lands on that pixel.
    int to_pixels(double logical) const;
    // A pixel offset in logical units, rounded to nearest (a popup's place on its owner).
    int to_logical(int pixels) const;

private:
    double scale_;
    Method method_;
    int buffer_scale_;
};

}  // namespace plat::driver::wayland
