#pragma once

#include <string>
#include <vector>

#include "platform/driver/driver.h"

namespace plat::driver::wayland {

// What one batch of the input method's text (its events up to a done event) means to the
// platform, in the protocol's order: the uncommitted text shown so far goes (Composition "") when
// text is committed or no new one follows, the committed text is inserted (Text), then the new
// uncommitted text is shown (Composition). `composing` says whether an uncommitted text is shown,
// before and after.
std::vector<Event> text_input_events(bool& composing, const std::string& preedit,
                                     const std::string& commit, NativeWindow window);

}  // namespace plat::driver::wayland
