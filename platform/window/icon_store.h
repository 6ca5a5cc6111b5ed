#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/api/types.h"
#include "platform/draw/surface.h"
#include "platform/window/handle_table.h"

namespace plat::window {

// The icons of a desktop behind HICON handles: each one a set of images of different sizes
// (alpha 0 where the mask is transparent). Icons are shared, as the platform's shared icons are:
// they live as long as the desktop that loaded them, and loading the same icon of the same
// resources again gives the same handle.
class IconStore {
public:
    // Null when there are no images.
    HICON add(std::vector<draw::Surface> images);
    // The image whose size is nearest to `size` (preferring the larger), or null for a stale
    // handle.
    const draw::Surface* image(HICON icon, int size) const;

    // The shared icon of a resource file (`resources` names the file, `id` its icon group), or
    // null when it has not been loaded yet.
    HICON shared(const void* resources, std::uint16_t id) const;
    void remember_shared(const void* resources, std::uint16_t id, HICON icon);

private:
    struct Icon {
        std::vector<draw::Surface> images;
    };
    struct SharedKey {
        const void* resources = nullptr;
        std::uint16_t id = 0;
    };

    HandleTable<Icon, HICON> icons_;
    std::vector<std::pair<SharedKey, HICON>> shared_;
};

}  // namespace plat::window
