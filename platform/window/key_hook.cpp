/*
 * Keeps one process-wide KeyHook pointer, null until set; setting replaces it, null clears it.
 */
#include "platform/window/key_hook.h"

namespace plat::window {
namespace {

KeyHook*& installed() {
    static KeyHook* hook = nullptr;
    return hook;
}

}  // namespace

void set_key_hook(KeyHook* hook) {
    installed() = hook;
}

KeyHook* key_hook() {
    return installed();
}

}  // namespace plat::window
