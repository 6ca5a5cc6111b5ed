#pragma once

#include <cstdint>

#include "platform/driver/driver.h"

namespace plat::driver::wayland {

class WaylandWindow;

// Where the driver's parts hand what the compositor told them: the platform's events, in the
// order they arrived, and the serial of the latest input event (a popup's grab, a window move
// and the clipboard's selection must name one).
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void push(Event event) = 0;
    virtual void input_serial(std::uint32_t serial) = 0;
    // The window of that name, or null when it is gone.
    virtual WaylandWindow* find(NativeWindow window) const = 0;
};

}  // namespace plat::driver::wayland
