/*
 * Gives the built-in answer to a message for a window, mostly by asking the desktop to do the
 * work. One entry point switches on the message and hands the longer cases to a helper each. Mouse
 * and key input on the frame does not act directly: it becomes WM_SYSCOMMAND, sent or posted back
 * to the window, so the window's own procedure sees the command before system_command carries it
 * out. Closing goes one step further, from SC_CLOSE to WM_CLOSE, and only the default answer to
 * that destroys the window.
 */
#include "platform/window/default_processing.h"

#include <cstring>

#include "platform/api/constants.h"
#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"
#include "platform/window/device_context.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/frame_painter.h"
#include "platform/window/keyboard_move.h"
#include "platform/window/system_colors.h"
#include "platform/window/system_menu_runner.h"

namespace plat::window {
namespace {

// Bit 29 of a key message's LPARAM, set while Alt is held down.
constexpr LPARAM kAltContext = LPARAM{1} << 29;

// The two halves are read as signed 16-bit values, so a point left of or above the screen's origin
// survives: a low word of 0xFFF6 gives x = -10.
POINT point_of(LPARAM lparam) {
    return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

}  // namespace

LRESULT DefaultProcessing::handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The private helpers look the window up again and use the result unchecked, so they rely on
    // this test having passed.
    if (!window_from(window)) {
        return 0;
    }
    switch (message) {
        case WM_NCCREATE:
            // FALSE here would refuse the creation of the window.
            return TRUE;
        case WM_SETTEXT:
            return set_text(window, lparam);
        case WM_GETTEXT:
            return get_text(window, wparam, lparam);
        case WM_GETTEXTLENGTH:
            // Measured in code page 932, the encoding that get_text writes, not in the UTF-32
            // units the window stores.
            return static_cast<LRESULT>(text::cp932_length(window_from(window)->text()));
        case WM_SETICON:
            return set_icon(window, wparam, lparam);
        case WM_GETICON:
            return reinterpret_cast<LRESULT>(window_from(window)->icon(wparam));
        case WM_DPICHANGED:
            // A plain window takes the rectangle the core suggests at its new scale.
            if (lparam != 0 && !window_from(window)->is_child()) {
                desktop().move(window, to_pixel_rect(*reinterpret_cast<const RECT*>(lparam)),
                               Repaint::Yes);
            }
            return 0;
        case WM_ERASEBKGND:
        case WM_ICONERASEBKGND:
            return erase_background(window, wparam);
        case WM_PAINT: {
            // A window that draws nothing itself must still begin and end the paint, or its update
            // area would stay pending and WM_PAINT would keep coming.
            PAINTSTRUCT paint{};
            desktop().begin_paint(window, paint);
            desktop().end_paint(window, paint);
            return 0;
        }
        case WM_NCPAINT:
            if (!window_from(window)->is_child()) {
                FramePainter::paint(desktop_, window);
            }
            return 0;
        case WM_NCACTIVATE:
            desktop().invalidate_frame(window);
            // TRUE lets the change of activation go ahead; the frame is only marked here and
            // redrawn later.
            return TRUE;
        case WM_ACTIVATE:
            activate(window, wparam);
            return 0;
        case WM_NCHITTEST:
            return hit_test(window, lparam);
        case WM_NCLBUTTONDOWN:
            return frame_button_down(window, wparam, lparam);
        case WM_NCLBUTTONUP:
            return frame_button_up(window, wparam, lparam);
        case WM_NCRBUTTONUP:
            if (wparam == HTCAPTION || wparam == HTSYSMENU) {
                // Sent through the window's procedure rather than calling context_menu, so that a
                // program can show a menu of its own instead.
                desktop().send(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), lparam);
            }
            return 0;
        case WM_CONTEXTMENU:
            return context_menu(window, lparam);
        case WM_CLOSE:
            desktop().destroy_window(window);
            return 0;
        case WM_SYSCOMMAND:
            return system_command(window, wparam, lparam);
        case WM_SYSKEYDOWN:
            return system_key_down(window, wparam, lparam);
        case WM_SYSCHAR:
            return system_char(window, wparam);
        default:
            return 0;
    }
}

LRESULT DefaultProcessing::set_text(HWND window, LPARAM lparam) {
    const char* narrow = reinterpret_cast<const char*>(lparam);
    // A null pointer sets an empty text.
    std::u32string text = narrow ? text::from_cp932(std::string_view(narrow)) : std::u32string();
    Window* target = window_from(window);
    target->set_text(std::move(text));
    if (!target->is_child()) {
        desktop().driver().set_title(target->native_window(), text::utf32_to_utf8(target->text()));
        desktop().invalidate_frame(window);
    } else {
        desktop().invalidate(window, nullptr, Erase::Yes);
    }
    return TRUE;
}

LRESULT DefaultProcessing::get_text(HWND window, WPARAM max_count, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || max_count == 0) {
        return 0;
    }
    const std::string narrow = text::to_cp932(window_from(window)->text());
    // The caller's count includes the terminator: with 5, at most 4 bytes of text are asked for
    // and the fifth is left for the zero. The zero count refused above would wrap around in this
    // subtraction.
    const std::size_t length = text::cp932_fit(narrow, static_cast<std::size_t>(max_count) - 1);
    std::memcpy(out, narrow.data(), length);
    out[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT DefaultProcessing::set_icon(HWND window, WPARAM kind, LPARAM icon) {
    Window* target = window_from(window);
    const HICON previous = target->icon(kind);
    target->set_icon(kind, reinterpret_cast<HICON>(icon));
    if (!target->is_child()) {
        // The display's icon falls back to the small one when no big one is set, whichever kind
        // has just changed.
        const HICON big =
            target->icon(ICON_BIG) ? target->icon(ICON_BIG) : target->icon(ICON_SMALL);
        if (const draw::Surface* image = desktop().icons().image(big, 32)) {
            desktop().driver().set_icon(target->native_window(), *image);
        }
        desktop().invalidate_frame(window);
    }
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT DefaultProcessing::erase_background(HWND window, WPARAM dc) {
    const int color = window_from(window)->window_class().background_color;
    DeviceContext* context = desktop().device_context(reinterpret_cast<HDC>(dc));
    // A negative class colour means no background. The 0 reports that nothing was erased, as the 1
    // below reports that it was.
    if (color < 0 || !context) {
        return 0;
    }
    const PixelRect client = window_from(window)->client_area();
    context->fill({0, 0, client.width, client.height}, system_pixel(desktop().colors(), color));
    return 1;
}

LRESULT DefaultProcessing::hit_test(HWND window, LPARAM point) {
    Window* target = window_from(window);
    if (target->is_child()) {
        return HTCLIENT;
    }
    const PixelRect bounds = target->bounds();
    const POINT at = point_of(point);
    const FrameLayout layout =
        FrameMetrics::layout(bounds.width, bounds.height, target->style(), target->ex_style());
    // The layout starts at the window's own corner, so the screen point is made relative to it: x
    // = 130 in a window at 100 is tested as 30.
    return FrameMetrics::hit_test(layout, target->style(), at.x - bounds.x, at.y - bounds.y);
}

void DefaultProcessing::activate(HWND window, WPARAM state) {
    Window* target = window_from(window);
    // Nothing to do when the window is losing activation or is minimized, which a nonzero high
    // word reports.
    if (LOWORD(state) == WA_INACTIVE || HIWORD(state) != 0 || target->is_child()) {
        return;
    }
    const HWND remembered = target->last_focus();
    // A focus already inside the window stays; is_ancestor also counts the window itself.
    if (desktop().focus() && desktop().is_ancestor(window, desktop().focus())) {
        return;
    }
    // The remembered control may have been moved elsewhere, disabled or hidden since, so each is
    // checked before it gets the focus back; otherwise the window itself takes it.
    if (remembered && desktop().is_ancestor(window, remembered) &&
        desktop().accepts_input(remembered) && desktop().is_shown(remembered)) {
        desktop().set_focus(remembered);
    } else {
        desktop().set_focus(window);
    }
}

LRESULT DefaultProcessing::frame_button_down(HWND window, WPARAM hit, LPARAM point) {
    switch (static_cast<LRESULT>(hit)) {
        case HTCAPTION:
            desktop().send(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, point);
            break;
        case HTSYSMENU:
            desktop().send(window, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, point);
            break;
        case HTCLOSE:
        case HTMINBUTTON:
            // Only recorded and drawn pressed; the command waits for frame_button_up, so releasing
            // elsewhere cancels it.
            desktop().set_pressed_frame_button(window, static_cast<LRESULT>(hit));
            break;
        default:
            break;
    }
    return 0;
}

LRESULT DefaultProcessing::frame_button_up(HWND window, WPARAM hit, LPARAM point) {
    const LRESULT pressed = desktop().pressed_frame_button_of(window);
    // Cleared before any command is sent, since SC_CLOSE may destroy the window, and cleared also
    // when the release misses the button.
    desktop().set_pressed_frame_button(nullptr, HTNOWHERE);
    if (pressed != static_cast<LRESULT>(hit)) {
        return 0;
    }
    if (pressed == HTCLOSE) {
        desktop().send(window, WM_SYSCOMMAND, SC_CLOSE, point);
    } else if (pressed == HTMINBUTTON) {
        desktop().send(window, WM_SYSCOMMAND, SC_MINIMIZE, point);
    }
    return 0;
}

void DefaultProcessing::track_system_menu(HWND window, const SystemMenuStart& start) {
    if (SystemMenuRunner* runner = desktop().system_menu_runner()) {
        runner->track_system_menu(window, start);
    }
}

LRESULT DefaultProcessing::context_menu(HWND window, LPARAM point) {
    Window* target = window_from(window);
    if (target->is_child()) {
        // A child passes the request up, so it climbs until a procedure handles it or it reaches a
        // top-level window.
        return desktop().send(target->parent(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                              point);
    }
    const LRESULT hit = hit_test(window, point);
    if ((hit == HTCAPTION || hit == HTSYSMENU) && (target->style() & WS_SYSMENU)) {
        SystemMenuStart start;
        start.how = SystemMenuHow::Mouse;
        start.point = point_of(point);
        track_system_menu(window, start);
    }
    return 0;
}

LRESULT DefaultProcessing::system_key_down(HWND window, WPARAM key, LPARAM flags) {
    if (key == VK_F4 && (flags & kAltContext)) {
        // The key goes to the focused window, often a child, but the command is for its top-level
        // window. Posting lets the key message finish before the close starts.
        desktop().post(desktop().top_level_of(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

LRESULT DefaultProcessing::system_char(HWND window, WPARAM character) {
    const HWND top = desktop().top_level_of(window);
    if (character == ' ') {
        // Alt+Space. The space travels along as LPARAM because SC_KEYMENU below opens the menu for
        // that character only.
        desktop().send(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    }
    return 0;
}

LRESULT DefaultProcessing::system_command(HWND window, WPARAM command, LPARAM lparam) {
    Window* target = window_from(window);
    if (!target) {
        return 0;
    }
    const DWORD style = target->style();
    // The low bits are dropped to choose the command, but SC_MOVE still reads them: 0xF012 from a
    // caption press selects SC_MOVE (0xF010), and its remaining 2 is HTCAPTION, which means a
    // mouse drag. Without it the move is by keyboard.
    switch (command & 0xFFF0) {
        case SC_CLOSE:
            desktop().send(window, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            if (style & WS_MINIMIZEBOX) {
                desktop().minimize(window);
            }
            break;
        case SC_RESTORE:
            desktop().restore(window);
            break;
        case SC_MOVE:
            if ((command & 0x000F) == static_cast<WPARAM>(HTCAPTION)) {
                move_with_mouse(window);
            } else {
                KeyboardMove::run(desktop(), window);
            }
            break;
        case SC_MOUSEMENU:
            if (style & WS_SYSMENU) {
                SystemMenuStart start;
                start.how = SystemMenuHow::Mouse;
                const PixelRect rect = desktop().screen_rect(window);
                const FrameLayout layout =
                    FrameMetrics::layout(rect.width, rect.height, style, target->ex_style());
                // The menu hangs from the caption's lower edge at the icon, wherever the click
                // was: a window at y = 50 with a caption at 4 and 18 high gives 72.
                start.point = POINT{rect.x + layout.icon.x,
                                    rect.y + layout.caption.y + layout.caption.height};
                track_system_menu(window, start);
            }
            break;
        case SC_KEYMENU:
            if ((style & WS_SYSMENU) && lparam == ' ') {
                SystemMenuStart start;
                start.how = SystemMenuHow::Keyboard;
                track_system_menu(window, start);
            }
            break;
        default:
            break;
    }
    return 0;
}

void DefaultProcessing::move_with_mouse(HWND window) {
    // A drag of the caption: the window follows the mouse until the button is released. (Under
    // a real desktop the window manager drags instead; see Driver::set_drag_area.)
    Desktop& d = desktop();
    // The button may already be up when the command arrives; the loop below would then wait for a
    // release that has passed.
    if (!(d.key_state(VK_LBUTTON) & 0x8000)) {
        return;
    }
    const POINT start = d.cursor();
    const PixelRect origin = d.window(window)->bounds();
    d.set_capture(window);
    MSG message;
    // Runs its own message loop, so a dispatched message may destroy the window or hand the
    // capture to another; either ends the drag.
    while (d.capture() == window && d.window(window)) {
        if (!d.get_message(message, nullptr, 0, 0)) {
            // The quit message was taken here, so it is posted again with its exit code for the
            // outer loop to end on.
            d.queue().post_quit(static_cast<int>(message.wParam));
            break;
        }
        if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP) {
            const POINT now = d.cursor();
            // Each position is the origin plus the whole distance since the start, so no error
            // adds up: origin 200, start 230 and cursor 260 give 230. The release moves the window
            // too, to its final place.
            d.move(window,
                   {origin.x + now.x - start.x, origin.y + now.y - start.y, origin.width,
                    origin.height},
                   Repaint::Yes);
            if (message.message == WM_LBUTTONUP) {
                break;
            }
            continue;
        }
        // Everything else is dispatched as usual, so timers and painting go on during the drag.
        d.dispatch(message);
    }
    // Another window may have taken the capture meanwhile, and it must keep it.
    if (d.capture() == window) {
        d.release_capture();
    }
}

}  // namespace plat::window
