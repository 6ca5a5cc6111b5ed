#pragma once

#include <string_view>
#include <vector>

#include "platform/api/types.h"
#include "platform/window/window_class.h"

namespace plat::window {

// The window classes of the process, by name. Registering a name again replaces nothing and fails.
class ClassRegistry {
public:
    // A predefined class (the dialog class, the controls).
    bool add(WindowClass window_class);
    // A class of the program's own: its atom, numbered from 0xC000 up in the order of
    // registration as the platform numbers string atoms, or 0 when the class is refused.
    ATOM add_program_class(WindowClass window_class);
    const WindowClass* find(std::string_view name) const;

private:
    static constexpr ATOM kFirstAtom = 0xC000;

    std::vector<WindowClass> classes_;
    ATOM next_atom_ = kFirstAtom;
};

}  // namespace plat::window
