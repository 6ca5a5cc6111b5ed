#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/result.h"

namespace plat::driver::wayland {

// One opaque 32-bit image in shared memory (a memfd) that the compositor reads: pixels as
// 0x00RRGGBB in the host's order (WL_SHM_FORMAT_XRGB8888), rows of width * 4 bytes.
class ShmBuffer {
public:
    // `on_release` is called when the compositor no longer reads the buffer.
    static Result<std::unique_ptr<ShmBuffer>> create(wl_shm* shm, int width, int height,
                                                     std::function<void()> on_release);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* buffer() const { return buffer_; }
    std::uint32_t* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    ShmBuffer(wl_buffer* buffer, std::uint32_t* pixels, std::size_t bytes, int width, int height,
              std::function<void()> on_release);
    static const wl_buffer_listener kListener;

    wl_buffer* buffer_;
    std::uint32_t* pixels_;
    std::size_t bytes_;
    int width_;
    int height_;
    std::function<void()> on_release_;
};

}  // namespace plat::driver::wayland
