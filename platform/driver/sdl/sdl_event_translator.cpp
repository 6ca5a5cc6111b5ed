/*
 * Turns one SDL event into at most one platform event, keeping no state between calls. The event's
 * type picks a helper, which fills in the target window and the fields that kind carries. An empty
 * result means the platform has no use for the event, and the driver's loops then go on to the
 * next one. Modifiers for text and mouse events come from the caller, which must update them from
 * each key event before translating what follows it.
 */
#include "platform/driver/sdl/sdl_event_translator.h"

#include <array>
#include <utility>

#include "platform/driver/sdl/sdl_keymap.h"

namespace plat::driver::sdl {
namespace {

Event make_event(EventKind kind, NativeWindow window) {
    Event event;
    event.kind = kind;
    event.window = window;
    return event;
}

Event text_event(EventKind kind, NativeWindow window, const char* utf8) {
    Event event = make_event(kind, window);
    event.text = utf8;
    return event;
}

std::optional<Event> window_event(const SDL_WindowEvent& w) {
    // SDL's "moved" is not among them: the driver reports a window's place from the display's
    // configures itself (SdlDriver::handle), where SDL's event is late or missing.
    constexpr std::array<std::pair<Uint8, EventKind>, 6> kKinds{{
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::FocusGained},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventKind::FocusLost},
        {SDL_WINDOWEVENT_CLOSE, EventKind::CloseRequested},
        {SDL_WINDOWEVENT_EXPOSED, EventKind::Exposed},
        {SDL_WINDOWEVENT_MINIMIZED, EventKind::Minimized},
        {SDL_WINDOWEVENT_RESTORED, EventKind::Restored},
    }};
    // A kind missing from the table, such as a resize, falls through to the empty result.
    for (const auto& [sdl_kind, kind] : kKinds) {
        if (w.event == sdl_kind) {
            return make_event(kind, w.windowID);
        }
    }
    return std::nullopt;
}

std::optional<Event> key_event(const SDL_KeyboardEvent& k) {
    const unsigned vk = virtual_key(k.keysym.sym, k.keysym.scancode);
    // Zero means the key has no virtual key, so neither its press nor its release is reported.
    if (vk == 0) {
        return std::nullopt;
    }
    Event out =
        make_event(k.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp, k.windowID);
    out.key = vk;
    // The key event carries its own modifier state, so `held` isn't needed here.
    out.modifiers = modifiers(k.keysym.mod);
    out.repeat = k.repeat != 0;
    return out;
}

std::optional<MouseButton> button_of(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        // Buttons beyond these three, such as the side buttons, yield no event at all.
        default:
            return std::nullopt;
    }
}

std::optional<Event> mouse_button_event(const SDL_MouseButtonEvent& b, Uint16 held) {
    const auto button = button_of(b.button);
    if (!button) {
        return std::nullopt;
    }
    Event out = make_event(
        b.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp, b.windowID);
    out.modifiers = modifiers(held);
    out.x = b.x;
    out.y = b.y;
    out.button = *button;
    return out;
}

}  // namespace

std::optional<Event> translate_event(const SDL_Event& event, Uint16 held) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key_event(event.key);
        case SDL_TEXTINPUT:
            // With Ctrl or the left Alt held, the key counts as a command and its text is dropped;
            // the key event still goes out. Right Alt isn't tested, so characters typed with AltGr
            // come through.
            if ((held & (KMOD_CTRL | KMOD_LALT)) != 0) {
                return std::nullopt;
            }
            return text_event(EventKind::Text, event.text.windowID, event.text.text);
        case SDL_TEXTEDITING:
            return text_event(EventKind::Composition, event.edit.windowID, event.edit.text);
        case SDL_MOUSEMOTION: {
            Event out = make_event(EventKind::MouseMove, event.motion.windowID);
            out.modifiers = modifiers(held);
            out.x = event.motion.x;
            out.y = event.motion.y;
            return out;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return mouse_button_event(event.button, held);
        case SDL_WINDOWEVENT:
            return window_event(event.window);
        case SDL_QUIT:
            // Quitting concerns the whole program, so the event names window 0.
            return make_event(EventKind::Quit, 0);
        default:
            return std::nullopt;
    }
}

}  // namespace plat::driver::sdl
