#pragma once

#include <string_view>
#include <vector>

#include "platform/window/window_class.h"

namespace plat::window {

// The window classes of the process, by name. Registering a name again replaces nothing and fails.
class ClassRegistry {
public:
    bool add(WindowClass window_class);
    const WindowClass* find(std::string_view name) const;

private:
    std::vector<WindowClass> classes_;
};

}  // namespace plat::window
