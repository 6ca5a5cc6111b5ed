#pragma once

#include <vector>

#include "platform/api/types.h"
#include "platform/draw/surface.h"

namespace plat::window {

// The icons of the process behind HICON handles: each one a set of images of different sizes
// (alpha 0 where the mask is transparent). Icons are shared and live as long as the process, as
// the platform's shared icons do, so a desktop reset leaves them valid.
class IconStore {
public:
    static HICON add(std::vector<draw::Surface> images);
    // The image whose size is nearest to `size` (preferring the larger), or null for a stale
    // handle.
    static const draw::Surface* image(HICON icon, int size);
};

}  // namespace plat::window
