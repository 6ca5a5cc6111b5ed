#include "platform/framework/run.h"

#include "platform/draw/font.h"
#include "platform/framework/win_main.h"
#include "platform/window/desktop.h"

namespace plat::framework {

int run(std::unique_ptr<driver::Driver> driver) {
    window::Desktop::init(std::move(driver), draw::FontLibrary::instance());
    const int status = AfxWinMain();
    window::Desktop::reset();
    return status;
}

}  // namespace plat::framework
