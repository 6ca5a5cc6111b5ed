/*
 * Makes the X11 backend whatever driver name SDL reports; the caller owns the result.
 */
#include "platform/driver/sdl/sdl_backend.h"

#include "platform/driver/sdl/x11/x11_backend.h"

namespace plat::driver::sdl {

std::unique_ptr<Backend> Backend::for_video_driver(const std::string& name) {
    static_cast<void>(name);
    return std::make_unique<X11Backend>();
}

}  // namespace plat::driver::sdl
