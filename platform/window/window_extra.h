#pragma once

namespace plat::window {

// Per-window state of a window class's own (an edit control's buffer, a button's pressed state).
// A class's procedure creates it on WM_NCCREATE or WM_CREATE with Window::set_extra and finds it
// again with Window::extra_as<T>(); the window owns it and destroys it with itself, after
// WM_NCDESTROY.
class WindowExtra {
public:
    virtual ~WindowExtra() = default;
};

}  // namespace plat::window
