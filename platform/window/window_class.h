#pragma once

#include <string>

#include "platform/api/types.h"

namespace plat::window {

// A registered window class: its name and the procedure its windows start with.
struct WindowClass {
    std::string name;  // ASCII; compared without regard to case.
    WNDPROC procedure = nullptr;
    UINT style = 0;
    // The system colour index (COLOR_*) that WM_ERASEBKGND fills with, or -1 for no erasing.
    // RegisterClass takes it as hbrBackground = COLOR_* + 1, as the platform does.
    int background_color = -1;
    HICON icon = nullptr;
};

}  // namespace plat::window
