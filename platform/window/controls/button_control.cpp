/*
 * Runs a push button as a window procedure on top of a small state machine. Messages enter at
 * procedure, which finds the button's state and passes it to handle. Mouse, Space, focus and
 * capture events become a ButtonInput for react, which asks state_ for a reaction and carries it
 * out in a fixed order: focus and capture, repaint, capture release, click. Painting reads state_
 * and focused_ back, so a change to either shows only after an invalidate. BM_CLICK bypasses the
 * state machine and only notifies the parent.
 */
#include "platform/window/controls/button_control.h"

#include <memory>

#include "platform/api/functions.h"
#include "platform/draw/classic/button.h"
#include "platform/draw/classic/prefix_text.h"
#include "platform/text/access_key.h"
#include "platform/window/control_description.h"
#include "platform/window/controls/control_support.h"
#include "platform/window/device_context.h"

namespace plat::window::controls {
namespace {

// The button type is a number held in the masked bits, not a flag, so the whole field is compared.
bool is_default(HWND window) {
    const Window* target = window_from(window);
    return target && (target->style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

}  // namespace

ButtonControl* ButtonControl::of(HWND window) {
    return ControlSupport::state_of<ButtonControl>(window);
}

void ButtonControl::describe(const Window& window, ControlDescription& description) {
    description.role = ControlRole::PushButton;
    description.text = draw::classic::read_as(window.text(), draw::classic::PrefixMode::Hide);
    description.access_key = text::access_key(window.text());
    description.focusable = true;
    description.default_button = (window.style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

LRESULT ButtonControl::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return ControlSupport::dispatch(window, message, wparam, lparam, &ButtonControl::handle);
}

LRESULT ButtonControl::handle(HWND window, ButtonControl& self, UINT message, WPARAM wparam,
                              LPARAM lparam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_BUTTON | (is_default(window) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case WM_ERASEBKGND:
            return 1;  // The painting covers every pixel.
        case WM_PAINT:
            return paint(window);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return mouse(window, message, lparam);
        case WM_KEYDOWN:
            // Bit 30 of lParam is set when the key was already down, so holding Space gives one
            // SpaceDown and the auto-repeats fall through to the default processing.
            if (wparam == VK_SPACE && !(lparam & (LPARAM{1} << 30))) {
                return react(window, ButtonInput::SpaceDown);
            }
            break;
        case WM_KEYUP:
            if (wparam == VK_SPACE) {
                return react(window, ButtonInput::SpaceUp);
            }
            break;
        case WM_CHAR:
            return 0;  // Space acts on key down and up; typed characters mean nothing here.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            self.focused_ = message == WM_SETFOCUS;
            ControlSupport::invalidate(window);
            if (message == WM_KILLFOCUS) {
                // The key-up of a held Space goes to whichever window has the focus then, so a
                // press still in progress is given up here.
                return react(window, ButtonInput::Cancel);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // lParam names the window that gains the capture, so a button that takes it again has
            // lost nothing.
            if (reinterpret_cast<HWND>(lparam) != window && self.state_.tracking_mouse()) {
                return react(window, ButtonInput::Cancel);
            }
            return 0;
        case WM_ENABLE:
            ControlSupport::invalidate(window);
            // wParam is zero when the button is being disabled; it may then never see the release,
            // so a press in progress is cancelled.
            return wparam ? 0 : react(window, ButtonInput::Cancel);
        case BM_SETSTYLE:
            return set_style(window, wparam, lparam);
        case BM_CLICK:
            return click(window);
        case BM_GETSTATE:
            return (self.state_.pushed() ? BST_PUSHED : 0) | (self.focused_ ? BST_FOCUS : 0);
        default:
            break;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT ButtonControl::react(HWND window, ButtonInput input) {
    ButtonControl* self = of(window);
    const ButtonReaction reaction = self->state_.handle(input);
    if (reaction.take_capture) {
        // When the focus moves, SetFocus sends WM_SETFOCUS before it returns, so handle has
        // already set focused_ when the capture is taken.
        SetFocus(window);
        ControlSupport::set_capture(window);
    }
    if (reaction.repaint) {
        ControlSupport::invalidate(window);
    }
    // The state is settled before the capture goes, so WM_CAPTURECHANGED finds nothing to cancel.
    if (reaction.release_capture) {
        ControlSupport::release_capture(window);
    }
    if (reaction.click) {
        // This comes last because the parent may destroy the button while handling it; neither
        // self nor the window is touched afterwards.
        ControlSupport::notify_parent(window, BN_CLICKED);
    }
    return 0;
}

LRESULT ButtonControl::mouse(HWND window, UINT message, LPARAM lparam) {
    const POINT at = ControlSupport::point_of(lparam);
    // While the button holds the capture, moves and releases also arrive from outside it, with
    // coordinates such as x = -3, so each point is sorted against the client rectangle.
    const bool inside = contains(ControlSupport::client_rect(window), at.x, at.y);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return inside ? react(window, ButtonInput::MouseDownInside) : 0;
        case WM_MOUSEMOVE:
            return react(window,
                         inside ? ButtonInput::MouseMoveInside : ButtonInput::MouseMoveOutside);
        default:
            return react(window, inside ? ButtonInput::MouseUpInside : ButtonInput::MouseUpOutside);
    }
}

LRESULT ButtonControl::set_style(HWND window, WPARAM style, LPARAM redraw) {
    Window* target = window_from(window);
    const DWORD type = static_cast<DWORD>(style) & BS_TYPEMASK;
    // Only the type bits change: a style of 0x50010001 with BS_PUSHBUTTON (0) in wParam becomes
    // 0x50010000.
    target->set_style((target->style() & ~BS_TYPEMASK) | type);
    if (redraw) {
        ControlSupport::invalidate(window);
    }
    return 0;
}

LRESULT ButtonControl::click(HWND window) {
    // A programmatic click acts like a press and release over the button, so a disabled button
    // (or one inside a disabled dialog) ignores it as it ignores the mouse.
    if (!ControlSupport::services_of(window).accepts_input(window)) {
        return 0;
    }
    ControlSupport::notify_parent(window, BN_CLICKED);
    return 0;
}

LRESULT ButtonControl::paint(HWND window) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    draw::Canvas* canvas = canvas_of(dc);
    const ButtonControl* self = of(window);
    if (canvas && self) {
        const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
        const Window* target = window_from(window);
        using namespace draw::classic;
        const ButtonLook look{
            *font,
            ControlSupport::services_of(window).colors(),
            target->text(),
            self->state_.pushed() ? ButtonPress::Down : ButtonPress::Up,
            is_default(window) ? ButtonDefault::Yes : ButtonDefault::No,
            self->focused_ ? ButtonFocus::Yes : ButtonFocus::No,
            ControlSupport::looks_enabled(window) ? ButtonEnabled::Yes : ButtonEnabled::No,
            PrefixMode::Underline,
        };
        paint_push_button(*canvas, ControlSupport::client_rect(window), look);
    }
    // Runs even when nothing was drawn, because every BeginPaint must be paired with an EndPaint.
    EndPaint(window, &paint);
    return 0;
}

}  // namespace plat::window::controls
