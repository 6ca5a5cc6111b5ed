#include "platform/framework/run.h"

#include "platform/draw/font.h"
#include "platform/framework/win_main.h"
#include "platform/window/desktop.h"
#include "platform/window/module_resources.h"

namespace plat::framework {

int run(std::unique_ptr<driver::Driver> driver, const res::ResourceFile& resources) {
    window::set_module_resources(&resources);
    window::Desktop::init(std::move(driver), draw::FontLibrary::instance());
    const int status = AfxWinMain();
    window::Desktop::reset();
    window::set_module_resources(nullptr);
    return status;
}

}  // namespace plat::framework
