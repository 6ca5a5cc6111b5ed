#include "platform/framework/run.h"

#include <cerrno>
#include <cstdio>

#include "platform/draw/font.h"
#include "platform/framework/win_main.h"
#include "platform/window/desktop.h"

namespace plat::framework {

int run(std::unique_ptr<driver::Driver> driver, const res::ResourceFile& resources,
        window::ThreadHooks hooks) {
    window::Desktop& desktop =
        window::Desktop::init(std::move(driver), draw::FontLibrary::instance());
    desktop.set_module_resources(&resources);
    desktop.set_hooks(hooks);
    const int status = AfxWinMain();
    // A window the display refused is gone without a trace on the screen: the user learns why
    // here, in one line.
    const std::string& failure = desktop.native_failure();
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, failure.c_str());
    }
    window::Desktop::reset();
    return status;
}

}  // namespace plat::framework
