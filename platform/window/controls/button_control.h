#pragma once

#include "platform/api/types.h"
#include "platform/window/control_description.h"
#include "platform/window/controls/push_button_state.h"
#include "platform/window/window_extra.h"

namespace plat::window {
class Window;
}  // namespace plat::window

namespace plat::window::controls {

// The window class "Button": push buttons and default push buttons. A click (mouse press and
// release over the button, Space, or BM_CLICK) tells the parent BN_CLICKED through WM_COMMAND.
// Disabled buttons get no input from the core and ignore BM_CLICK.
class ButtonControl : public WindowExtra {
public:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Says what the window is and shows, for the readers of the desktop.
    static void describe(const Window& window, ControlDescription& description);

private:
    static ButtonControl* of(HWND window);
    static LRESULT handle(HWND window, ButtonControl& self, UINT message, WPARAM wparam,
                          LPARAM lparam);
    static LRESULT paint(HWND window);
    static LRESULT react(HWND window, ButtonInput input);
    static LRESULT mouse(HWND window, UINT message, LPARAM lparam);
    static LRESULT set_style(HWND window, WPARAM style, LPARAM redraw);
    static LRESULT click(HWND window);

    PushButtonState state_;
    bool focused_ = false;
};

}  // namespace plat::window::controls
