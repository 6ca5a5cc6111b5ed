#include "platform/window/input_translator.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "platform/api/constants.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"
#include "platform/window/key_hook.h"
#include "platform/window/scale_change.h"
#include "platform/window/settings_change.h"
#include "platform/window/wait_hook.h"

namespace plat::window {
namespace {

constexpr LPARAM kAltContext = LPARAM{1} << 29;
constexpr LPARAM kPreviousDown = LPARAM{1} << 30;
constexpr LPARAM kTransitionUp = LPARAM{1} << 31;

// What each driver::MouseButton is to the window core, in the enumeration's order: its virtual
// key, its key-state bit, its client messages, and its non-client ones (0 for the middle button,
// which does nothing on a frame).
struct ButtonMessages {
    UINT key;
    WPARAM state;
    UINT down;
    UINT up;
    UINT double_click;
    UINT nc_down;
    UINT nc_up;
};
constexpr ButtonMessages kButtonMessages[] = {
    {VK_LBUTTON, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN,
     WM_NCLBUTTONUP},
    {VK_RBUTTON, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN,
     WM_NCRBUTTONUP},
    {VK_MBUTTON, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0, 0},
};

const ButtonMessages& messages_of(driver::MouseButton button) {
    const auto index = static_cast<std::size_t>(button);
    assert(index < std::size(kButtonMessages));
    return kButtonMessages[index];
}

// The earlier of two optional time limits; nothing stands for no limit.
std::optional<std::chrono::milliseconds> earlier(std::optional<std::chrono::milliseconds> a,
                                                 std::optional<std::chrono::milliseconds> b) {
    if (!a) {
        return b;
    }
    return b ? std::min(*a, *b) : a;
}

bool is_modifier(unsigned key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

// The modifier keys' state as an input event gives it.
void note_modifiers(std::array<bool, 256>& keys_down, driver::Modifiers modifiers) {
    keys_down[VK_SHIFT] = modifiers.has(driver::Modifier::Shift);
    keys_down[VK_CONTROL] = modifiers.has(driver::Modifier::Ctrl);
    keys_down[VK_MENU] = modifiers.has(driver::Modifier::Alt);
}

}  // namespace

bool InputTranslator::pump(bool wait, std::optional<std::chrono::milliseconds> timeout) {
    if (pending_text_position_ < pending_text_.size()) {
        const char32_t c = pending_text_[pending_text_position_++];
        if (desktop_.window(pending_text_target_)) {
            desktop_.post_input(pending_text_target_, WM_CHAR, c, 1);
        }
        if (pending_text_position_ == pending_text_.size()) {
            pending_text_.clear();
            pending_text_position_ = 0;
        }
        return true;
    }
    // The wait ends at the earlier of the caller's timeout (a timer falling due) and the wait
    // hook's limit.
    std::optional<driver::Event> event;
    if (!wait) {
        event = desktop_.driver().poll_event();
    } else if (WaitHook* hook = desktop_.hooks().wait) {
        event = desktop_.driver().wait_event(earlier(timeout, hook->before_wait()));
        hook->after_wait();
    } else {
        event = desktop_.driver().wait_event(timeout);
    }
    if (!event) {
        // Nothing, even after waiting: the timeout passed (a timer is due), or the driver woke up
        // for another reason (the headless driver's idle hook acted on the program, the wait
        // hook's work arrived or its time limit passed); the caller looks at its queue again.
        return false;
    }
    translate(*event);
    return true;
}

void InputTranslator::translate(const driver::Event& event) {
    switch (event.kind) {
        case driver::EventKind::KeyDown:
        case driver::EventKind::KeyUp:
            translate_key(event);
            break;
        case driver::EventKind::Text:
            translate_text(event);
            break;
        case driver::EventKind::MouseMove:
        case driver::EventKind::MouseDown:
        case driver::EventKind::MouseUp:
            translate_mouse(event);
            break;
        case driver::EventKind::Quit:
            desktop_.queue().post_quit(0);
            break;
        case driver::EventKind::Composition:
            translate_composition(event);
            break;
        case driver::EventKind::SettingsChanged:
            SettingsChange::apply(desktop_);
            break;
        default:
            translate_window_event(event);
            break;
    }
}

void InputTranslator::translate_window_event(const driver::Event& event) {
    const HWND handle = desktop_.window_of_native(event.window);
    if (!handle) {
        return;
    }
    switch (event.kind) {
        case driver::EventKind::FocusGained:
            desktop_.activate(handle);
            break;
        case driver::EventKind::FocusLost:
            desktop_.deactivate(handle, nullptr);
            break;
        case driver::EventKind::CloseRequested:
            if (desktop_.accepts_input(handle)) {
                desktop_.post(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            } else {
                desktop_.activate(handle);
            }
            break;
        case driver::EventKind::Exposed:
            desktop_.window(handle)->present_pending_ = true;
            break;
        case driver::EventKind::Minimized:
            desktop_.minimize(handle);
            break;
        case driver::EventKind::Restored:
            desktop_.restore(handle);
            break;
        case driver::EventKind::ScaleChanged:
            ScaleChange::apply(desktop_, handle, event.scale);
            break;
        case driver::EventKind::Moved:
            desktop_.moved_by_display(handle, POINT{event.x, event.y});
            break;
        default:
            break;
    }
}

HWND InputTranslator::keyboard_target() const {
    return desktop_.focus() ? desktop_.focus() : desktop_.active();
}

void InputTranslator::translate_key(const driver::Event& event) {
    const unsigned key = event.key & 0xFF;
    const bool down = event.kind == driver::EventKind::KeyDown;
    note_modifiers(keys_down_, event.modifiers);
    const bool was_down = keys_down_[key];
    keys_down_[key] = down;
    // The hook sees the key before the program; the key states above stay true to the keyboard
    // either way.
    if (KeyHook* hook = desktop_.hooks().key) {
        const bool consumed = hook->on_key(event, desktop_.now()) == KeyFate::Consumed;
        if (down) {
            key_press_consumed_ = consumed;
        }
        if (consumed) {
            return;
        }
    }
    const HWND target = keyboard_target();
    if (!target || !desktop_.accepts_input(target)) {
        return;
    }
    const bool alt = event.modifiers.has(driver::Modifier::Alt) || (key == VK_MENU && down);
    const bool ctrl = event.modifiers.has(driver::Modifier::Ctrl);
    // Alt combinations, F10, and every key while the active window has no focus (a minimised
    // window) are system keys.
    const bool system = (alt && !ctrl) || key == VK_F10 || !desktop_.focus();
    LPARAM lparam = 1;
    if (alt) {
        lparam |= kAltContext;
    }
    if (!down || event.repeat || (was_down && !is_modifier(key))) {
        lparam |= kPreviousDown;
    }
    if (!down) {
        lparam |= kTransitionUp;
    }
    const UINT message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    desktop_.post_input(target, message, key, lparam);
}

void InputTranslator::translate_text(const driver::Event& event) {
    // The display sends the text a key types after the key's press.
    const bool consumed = std::exchange(key_press_consumed_, false);
    const HWND focus = desktop_.focus();
    if (consumed || !focus || !desktop_.accepts_input(focus)) {
        return;
    }
    pending_text_ = text::utf8_to_utf32(event.text);
    pending_text_position_ = 0;
    pending_text_target_ = focus;
}

void InputTranslator::translate_composition(const driver::Event& event) {
    const HWND focus = desktop_.focus();
    if (!focus || !desktop_.accepts_input(focus)) {
        return;
    }
    // The uncommitted text is sent, not posted: the message carries a pointer to it, valid only
    // for the call. The committed text follows later as a Text event.
    const std::u32string pending = text::utf8_to_utf32(event.text);
    if (pending.empty()) {
        desktop_.send(focus, WM_IME_ENDCOMPOSITION, 0, 0);
        return;
    }
    desktop_.send(focus, WM_IME_COMPOSITION, 0, reinterpret_cast<LPARAM>(&pending));
}

void InputTranslator::translate_mouse(const driver::Event& event) {
    // A modifier may have been let go with no key event to say so (while the focus was in
    // another program, or from a virtual keyboard that sets modifiers alone): a click must not
    // extend a selection as if Shift were still held.
    note_modifiers(keys_down_, event.modifiers);
    const HWND top = desktop_.window_of_native(event.window);
    if (!top) {
        return;
    }
    const PixelRect top_bounds = desktop_.window(top)->bounds_;
    const POINT screen{top_bounds.x + event.x, top_bounds.y + event.y};
    cursor_ = screen;
    const bool down = event.kind == driver::EventKind::MouseDown;
    const bool up = event.kind == driver::EventKind::MouseUp;
    const bool left = event.button == driver::MouseButton::Left;
    const ButtonMessages& button = messages_of(event.button);
    if (down || up) {
        keys_down_[button.key] = down;
    }

    HWND target = desktop_.capture();
    LRESULT hit = HTCLIENT;
    if (!target) {
        if (!desktop_.is_shown(top)) {
            return;
        }
        const PixelRect client = desktop_.window(top)->client_area();
        const bool in_client = contains(client, event.x, event.y);
        target = in_client ? desktop_.child_at(top, event.x - client.x, event.y - client.y) : top;
        hit = desktop_.send(target, WM_NCHITTEST, 0,
                            MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
        if (!desktop_.window(target) || hit == HTNOWHERE || hit == HTERROR ||
            hit == HTTRANSPARENT) {
            return;
        }
        if (down && desktop_.active() != top) {
            desktop_.activate(top, WA_CLICKACTIVE);
        }
    }
    if (up && left && (hit == HTCLIENT || target != desktop_.pressed_frame_window_)) {
        // Released away from the caption button it pressed: the button comes up, unclicked.
        desktop_.set_pressed_frame_button(nullptr, HTNOWHERE);
    }
    if (!desktop_.accepts_input(target)) {
        return;
    }
    WPARAM keys = 0;
    for (const ButtonMessages& each : kButtonMessages) {
        keys |= keys_down_[each.key] ? each.state : 0;
    }
    keys |= event.modifiers.has(driver::Modifier::Shift) ? MK_SHIFT : 0;
    keys |= event.modifiers.has(driver::Modifier::Ctrl) ? MK_CONTROL : 0;
    if (hit == HTCLIENT) {
        const POINT client = desktop_.screen_to_client(target, screen);
        UINT message = down ? button.down : up ? button.up : WM_MOUSEMOVE;
        if (down && is_double_click(target, event.button, screen)) {
            message = button.double_click;
        }
        desktop_.post_input(target, message, keys,
                            MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
        return;
    }
    const UINT message = down ? button.nc_down : up ? button.nc_up : WM_NCMOUSEMOVE;
    if (message != 0) {
        desktop_.post_input(target, message, static_cast<WPARAM>(hit),
                            MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
}

bool InputTranslator::is_double_click(HWND target, driver::MouseButton button, POINT screen) {
    const Window* found = desktop_.window(target);
    if (!found || (found->window_class().style & CS_DBLCLKS) == 0) {
        last_press_ = LastPress{};
        return false;
    }
    const std::chrono::milliseconds time = desktop_.now();
    const bool near = std::abs(screen.x - last_press_.at.x) <= Desktop::kDoubleClickDistance &&
                      std::abs(screen.y - last_press_.at.y) <= Desktop::kDoubleClickDistance;
    const bool completes =
        last_press_.window == target && last_press_.button == button && near &&
        time - last_press_.time <= std::chrono::milliseconds(Desktop::kDoubleClickTime);
    last_press_ = completes ? LastPress{} : LastPress{target, button, screen, time};
    return completes;
}

short InputTranslator::key_state(int virtual_key) const {
    if (virtual_key < 0 || virtual_key >= static_cast<int>(keys_down_.size())) {
        return 0;
    }
    return keys_down_[static_cast<std::size_t>(virtual_key)] ? static_cast<short>(0x8000) : 0;
}

}  // namespace plat::window
