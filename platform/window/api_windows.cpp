#include "platform/api/functions.h"
#include "platform/text/code_page_932.h"
#include "platform/window/default_processing.h"
#include "platform/window/desktop.h"
#include "platform/window/dialog_manager.h"

// Window classes and windows: the platform calls, over the desktop.

using plat::window::Desktop;
using plat::window::Window;
using plat::window::window_from;

namespace {

std::string class_name_of(LPCSTR name) {
    if (!name) {
        return "";
    }
    if (IS_INTRESOURCE(name)) {
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    }
    return name;
}

}  // namespace

ATOM RegisterClass(const WNDCLASS* window_class) {
    Desktop* const desktop = Desktop::current();
    if (!desktop || !window_class || !window_class->lpfnWndProc) {
        return 0;
    }
    plat::window::WindowClass registered;
    registered.name = class_name_of(window_class->lpszClassName);
    registered.procedure = window_class->lpfnWndProc;
    registered.style = window_class->style;
    registered.icon = window_class->hIcon;
    const auto background = reinterpret_cast<ULONG_PTR>(window_class->hbrBackground);
    registered.background_color = background ? static_cast<int>(background) - 1 : -1;
    return desktop->classes().add_program_class(registered);
}

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu_or_id, HINSTANCE,
                    void* param) {
    if (!Desktop::exists()) {
        return nullptr;
    }
    plat::window::CreateParams params;
    params.ex_style = ex_style;
    params.class_name = class_name_of(class_name);
    params.text = window_name ? plat::text::from_cp932(window_name) : std::u32string();
    params.style = style;
    params.bounds = {x, y, width, height};
    params.parent = parent;
    params.id = static_cast<int>(reinterpret_cast<LONG_PTR>(menu_or_id));
    params.param = param;
    return Desktop::instance().create_window(params);
}

BOOL DestroyWindow(HWND window) {
    Desktop* const desktop = Desktop::current();
    return desktop && desktop->destroy_window(window) ? TRUE : FALSE;
}

BOOL IsWindow(HWND window) {
    return window_from(window) ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
    Window* target = window_from(window);
    if (!target) {
        return nullptr;
    }
    return target->is_child() ? target->parent() : target->owner();
}

HWND GetWindow(HWND window, UINT relation) {
    Window* target = window_from(window);
    if (!target) {
        return nullptr;
    }
    Desktop& desktop = Desktop::instance();
    if (relation == GW_OWNER) {
        return target->owner();
    }
    if (relation == GW_CHILD) {
        return target->children().empty() ? nullptr : target->children().front();
    }
    const std::vector<HWND>& siblings =
        target->is_child() ? desktop.window(target->parent())->children() : desktop.top_levels();
    std::size_t at = 0;
    while (at < siblings.size() && siblings[at] != window) {
        ++at;
    }
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            return at + 1 < siblings.size() ? siblings[at + 1] : nullptr;
        case GW_HWNDPREV:
            return at > 0 && at < siblings.size() ? siblings[at - 1] : nullptr;
        default:
            return nullptr;
    }
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* parent = window_from(dialog);
    if (!parent) {
        return nullptr;
    }
    for (HWND child : parent->children()) {
        if (window_from(child)->id() == id) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    Window* target = window_from(window);
    return target && target->is_child() ? target->id() : 0;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
    Window* target = window_from(window);
    if (!target) {
        return 0;
    }
    plat::window::DialogState* dialog = target->dialog();
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(target->procedure());
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(GetModuleHandle(nullptr));
        case GWLP_ID:
            return target->id();
        case GWL_STYLE:
            return static_cast<LONG_PTR>(target->style());
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(target->ex_style());
        case GWLP_USERDATA:
            return target->user_data();
        case DWLP_MSGRESULT:
            return dialog ? dialog->message_result : 0;
        case DWLP_DLGPROC:
            return dialog ? reinterpret_cast<LONG_PTR>(dialog->procedure) : 0;
        case DWLP_USER:
            return dialog ? dialog->user : 0;
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    Window* target = window_from(window);
    if (!target) {
        return 0;
    }
    const LONG_PTR previous = GetWindowLongPtr(window, index);
    plat::window::DialogState* dialog = target->dialog();
    switch (index) {
        case GWLP_WNDPROC:
            if (value) {
                target->set_procedure(reinterpret_cast<WNDPROC>(value));
            }
            break;
        case GWLP_ID:
            target->set_id(static_cast<int>(value));
            break;
        case GWL_STYLE: {
            // Visible, disabled and minimised are states with their own calls, and child or
            // top-level is fixed at creation (the window tree depends on it): the style word
            // keeps these bits as they are.
            constexpr DWORD kStates = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_CHILD | WS_POPUP;
            target->set_style((static_cast<DWORD>(value) & ~kStates) | (target->style() & kStates));
            Desktop::instance().invalidate_frame(window);
            break;
        }
        case GWL_EXSTYLE:
            target->set_ex_style(static_cast<DWORD>(value));
            break;
        case GWLP_USERDATA:
            target->set_user_data(value);
            break;
        case DWLP_MSGRESULT:
            if (dialog) {
                dialog->message_result = value;
            }
            break;
        case DWLP_DLGPROC:
            if (dialog) {
                dialog->procedure = reinterpret_cast<DLGPROC>(value);
            }
            break;
        case DWLP_USER:
            if (dialog) {
                dialog->user = value;
            }
            break;
        default:
            return 0;
    }
    return previous;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return procedure ? procedure(window, message, wparam, lparam) : 0;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Desktop* const desktop = Desktop::current();
    if (!desktop) {
        return 0;
    }
    return plat::window::DefaultProcessing(*desktop).handle(window, message, wparam, lparam);
}
