#pragma once

#include "platform/base/pixel_rect.h"

namespace plat::window {

// Where a change of scale starts from, so that a window moved from one scale to others and back
// gets back the very size it had: each change scales the rectangle recorded here rather than the
// last change's rounded result. The record holds while the window keeps the size the last change
// gave it; once something else sizes it, the next change starts afresh.
struct ScaleOrigin {
    double scale = 0.0;  // The scale `rect` is at; 0 when nothing is recorded.
    PixelRect rect;      // The window's rectangle (a top-level window's size) at `scale`.
    PixelRect laid_out;  // The window's bounds as the last change of scale left them.
};

}  // namespace plat::window
