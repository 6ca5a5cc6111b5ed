#pragma once

#include "platform/api/types.h"
#include "platform/window/system_menu_runner.h"

namespace plat::window {

class Desktop;

// The platform's default answers to messages, behind DefWindowProc: texts, icons, erasing,
// painting, activation, non-client hit testing and mouse, system keys and system commands.
class DefaultProcessing {
public:
    explicit DefaultProcessing(Desktop& desktop) : desktop_(desktop) {}

    LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    // WM_SYSCOMMAND: the command's low four bits are the platform's and are masked off here.
    LRESULT system_command(HWND window, WPARAM command, LPARAM lparam);

private:
    LRESULT set_text(HWND window, LPARAM lparam);
    LRESULT get_text(HWND window, WPARAM max_count, LPARAM buffer);
    LRESULT set_icon(HWND window, WPARAM kind, LPARAM icon);
    LRESULT erase_background(HWND window, WPARAM dc);
    LRESULT hit_test(HWND window, LPARAM point);
    void activate(HWND window, WPARAM state);
    LRESULT frame_button_down(HWND window, WPARAM hit, LPARAM point);
    LRESULT frame_button_up(HWND window, WPARAM hit, LPARAM point);
    LRESULT context_menu(HWND window, LPARAM point);
    LRESULT system_key_down(HWND window, WPARAM key, LPARAM flags);
    LRESULT system_char(HWND window, WPARAM character);
    void move_with_mouse(HWND window);
    // Through the desktop's system-menu runner; nothing when it has none.
    void track_system_menu(HWND window, const SystemMenuStart& start);

    Desktop& desktop() const { return desktop_; }

    Desktop& desktop_;
};

}  // namespace plat::window
