#pragma once

#include "platform/base/pixel_rect.h"

namespace plat::window {

// Where a change of scale starts from, so that a window moved from one scale to others and back
// gets back the very rectangle it had: each change scales the rectangle recorded here rather
// than the last change's rounded result. The record holds while the window stays where the last
// change put it; once something else moves or sizes it, the next change starts afresh.
struct ScaleOrigin {
    double scale = 0.0;  // The scale `rect` is at; 0 when nothing is recorded.
    PixelRect rect;      // A top-level window's client area, a child's bounds, at `scale`.
    PixelRect laid_out;  // The window's bounds as the last change of scale left them.
};

}  // namespace plat::window
