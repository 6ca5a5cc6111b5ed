#pragma once

#include "platform/api/types.h"
#include "platform/window/system_menu_runner.h"

namespace plat::window {

// The platform's default answers to messages, behind DefWindowProc: texts, icons, erasing,
// painting, activation, non-client hit testing and mouse, system keys and system commands.
class DefaultProcessing {
public:
    static LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    // WM_SYSCOMMAND: the command's low four bits are the platform's and are masked off here.
    static LRESULT system_command(HWND window, WPARAM command, LPARAM lparam);

private:
    static LRESULT set_text(HWND window, LPARAM lparam);
    static LRESULT get_text(HWND window, WPARAM max_count, LPARAM buffer);
    static LRESULT set_icon(HWND window, WPARAM kind, LPARAM icon);
    static LRESULT erase_background(HWND window, WPARAM dc);
    static LRESULT hit_test(HWND window, LPARAM point);
    static void activate(HWND window, WPARAM state);
    static LRESULT frame_button_down(HWND window, WPARAM hit, LPARAM point);
    static LRESULT frame_button_up(HWND window, WPARAM hit, LPARAM point);
    static LRESULT context_menu(HWND window, LPARAM point);
    static LRESULT system_key_down(HWND window, WPARAM key, LPARAM flags);
    static LRESULT system_char(HWND window, WPARAM character);
    static void move_with_mouse(HWND window);
    // Through the desktop's system-menu runner; nothing when it has none.
    static void track_system_menu(HWND window, const SystemMenuStart& start);
};

}  // namespace plat::window
