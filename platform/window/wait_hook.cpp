/*
 * Keeps one hook pointer for the whole process, null until set; ownership stays with the caller.
 */
#include "platform/window/wait_hook.h"

namespace plat::window {
namespace {

WaitHook*& installed() {
    static WaitHook* hook = nullptr;
    return hook;
}

}  // namespace

void set_wait_hook(WaitHook* hook) {
    installed() = hook;
}

WaitHook* wait_hook() {
    return installed();
}

}  // namespace plat::window
