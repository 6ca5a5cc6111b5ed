/*
 * Creates a memfd, maps it for drawing and wraps the same memory in a wl_buffer, so that the
 * pixels written here are the ones the compositor reads. A failing system call on the way closes
 * the descriptor, if there is one, and comes back as an Error with the system's reason. Once
 * built, the object owns the buffer and the mapping, and its destructor gives back both. The
 * release event finds its object through the listener's data pointer.
 */
#include "platform/driver/wayland/shm_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace plat::driver::wayland {

const wl_buffer_listener ShmBuffer::kListener{
    [](void* data, wl_buffer*) {
        auto* self = static_cast<ShmBuffer*>(data);
        // An empty callback is allowed; the release is then ignored.
        if (self->on_release_) {
            self->on_release_();
        }
    },
};

Result<std::unique_ptr<ShmBuffer>> ShmBuffer::create(wl_shm* shm, int width, int height,
                                                     std::function<void()> on_release) {
    // The window core's images are at most a screen's size; the limit keeps the byte count in
    // the int32 that wl_shm takes.
    constexpr int kGreatestSide = 16384;
    // At the limit, 16384 x 16384 pixels of 4 bytes are 1073741824 bytes, below the int32 maximum
    // of 2147483647.
    if (width <= 0 || height <= 0 || width > kGreatestSide || height > kGreatestSide) {
        return Error{"cannot make a window buffer of " + std::to_string(width) + "x" +
                     std::to_string(height) + " pixels"};
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = stride * static_cast<std::size_t>(height);
    const int fd = memfd_create("quorvane-window", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        return Error{std::string("cannot make a window buffer: ") + std::strerror(errno)};
    }
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        // close may overwrite errno, so the reason is saved first.
        const int failure = errno;
        close(fd);
        return Error{std::string("cannot make a window buffer: ") + std::strerror(failure)};
    }
    // The compositor may rely on the size staying: it cannot shrink under it.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
    // The mapping has to be shared: writes to a private one would stay in this process.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        const int failure = errno;
        close(fd);
        return Error{std::string("cannot map a window buffer: ") + std::strerror(failure)};
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    wl_buffer* buffer = wl_shm_pool_create_buffer(
        pool, 0, width, height, static_cast<std::int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the memory; the pool and the descriptor are no longer needed.
    wl_shm_pool_destroy(pool);
    // libwayland duplicates the descriptor when it queues the pool request, so closing ours needs
    // no flush first.
    close(fd);
    std::unique_ptr<ShmBuffer> self(new ShmBuffer(buffer, static_cast<std::uint32_t*>(memory),
                                                  bytes, width, height, std::move(on_release)));
    // The listener keeps the raw address, which stays good when the unique_ptr is moved because
    // the object itself does not move.
    wl_buffer_add_listener(buffer, &kListener, self.get());
    return self;
}

ShmBuffer::ShmBuffer(wl_buffer* buffer, std::uint32_t* pixels, std::size_t bytes, int width,
                     int height, std::function<void()> on_release)
    : buffer_(buffer),
      pixels_(pixels),
      bytes_(bytes),
      width_(width),
      height_(height),
      on_release_(std::move(on_release)) {}

ShmBuffer::~ShmBuffer() {
    wl_buffer_destroy(buffer_);
    munmap(pixels_, bytes_);
}

}  // namespace plat::driver::wayland
