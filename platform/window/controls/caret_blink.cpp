/*
 * Flips the caret at times the caller supplies: after input at 5000, a tick at 14999 flips it and
 * one at 15000 stops with it shown.
 */
#include "platform/window/controls/caret_blink.h"

namespace plat::window::controls {

void CaretBlink::restart(Clock now) {
    shown_ = true;
    last_input_ = now;
}

CaretBlink::Tick CaretBlink::tick(Clock now) {
    if (now - last_input_ >= kIdleSpell) {
        shown_ = true;
        return Tick::Stop;
    }
    shown_ = !shown_;
    return Tick::Blink;
}

}  // namespace plat::window::controls
