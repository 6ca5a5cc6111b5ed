#include "platform/window/module_resources.h"

#include "platform/resource/embedded_resources.h"

namespace plat::window {
namespace {

const res::ResourceFile* installed = nullptr;

}  // namespace

void set_module_resources(const res::ResourceFile* file) {
    installed = file;
}

const res::ResourceFile& module_resources() {
    return installed ? *installed : res::program_resources();
}

HINSTANCE module_handle() {
    // Any fixed value that is not null and never names another object.
    return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x00400000));
}

}  // namespace plat::window
