#pragma once

#include <string>

#include "platform/api/types.h"

namespace plat::window {

class Window;
struct ControlDescription;

// What the desktop does differently for the windows of a class.
enum class ClassKind {
    Plain,
    Dialog,     // Its windows are dialogs from their creation on, with the dialog manager's state.
    PopupMenu,  // The desktop shows its windows as the display's popup menus, where it has them.
};

// Says what a window of the class is and shows. The window core has filled in what every window
// has (extents, the desktop's states, a top-level window's caption and role); the class adds or
// overrides the rest. A field or a label places its characters (ShownText, in client pixels of the
// window, which the core turns into screen pixels) when the description's detail asks for them.
using DescribeProc = void (*)(const Window& window, ControlDescription& description);

// A registered window class: its name and the procedure its windows start with.
struct WindowClass {
    std::string name;  // ASCII; compared without regard to case.
    WNDPROC procedure = nullptr;
    UINT style = 0;
    // The system colour index (COLOR_*) that WM_ERASEBKGND fills with, or -1 for no erasing.
    // RegisterClass takes it as hbrBackground = COLOR_* + 1, as the platform does.
    int background_color = -1;
    HICON icon = nullptr;
    ClassKind kind = ClassKind::Plain;
    DescribeProc describe = nullptr;  // Null for a class that says nothing of itself.
};

}  // namespace plat::window
