#include "platform/window/module_resources.h"

#include "platform/resource/resource_file.h"

namespace plat::window {
namespace {

const res::ResourceFile* registered = nullptr;

}  // namespace

void set_module_resources(const res::ResourceFile* file) {
    registered = file;
}

const res::ResourceFile& module_resources() {
    static const res::ResourceFile none;
    return registered ? *registered : none;
}

HINSTANCE module_handle() {
    // Any fixed value that is not null and never names another object.
    return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x00400000));
}

}  // namespace plat::window
