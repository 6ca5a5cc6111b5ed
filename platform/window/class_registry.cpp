#include "platform/window/class_registry.h"

#include <algorithm>
#include <cctype>

namespace plat::window {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool ClassRegistry::add(WindowClass window_class) {
    if (window_class.name.empty() || !window_class.procedure || find(window_class.name)) {
        return false;
    }
    classes_.push_back(std::move(window_class));
    return true;
}

ATOM ClassRegistry::add_program_class(WindowClass window_class) {
    return add(std::move(window_class)) ? next_atom_++ : 0;
}

const WindowClass* ClassRegistry::find(std::string_view name) const {
    const auto found = std::find_if(classes_.begin(), classes_.end(),
                                    [&](const WindowClass& c) { return same_name(c.name, name); });
    return found == classes_.end() ? nullptr : &*found;
}

}  // namespace plat::window
