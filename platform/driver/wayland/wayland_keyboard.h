#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/driver/driver.h"
#include "platform/driver/wayland/event_sink.h"
#include "platform/driver/wayland/key_repeat.h"

namespace plat::driver::wayland {

// The seat's keyboard: the compositor's key map through xkbcommon, keys as the platform's
// virtual keys, typed text through the locale's compose table, and key repeat on the driver's
// clock. A new key map may come at any moment (each new keyboard of the seat, a virtual
// keyboard among them, brings its own): it replaces the old one whole, and keys that arrive
// while there is none are dropped.
class WaylandKeyboard {
public:
    // Takes the seat's keyboard.
    WaylandKeyboard(wl_seat* seat, EventSink& sink);
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // The modifiers held now, as the platform's bits.
    Modifiers modifiers() const { return modifiers_; }
    // When the next key repeat is due, and its events when it is.
    std::optional<std::chrono::milliseconds> next_repeat() const { return repeat_.next_due(); }
    void repeat_due(std::chrono::milliseconds now);

private:
    struct Xkb;
    void take_keymap(std::uint32_t format, int fd, std::uint32_t size);
    enum class KeyAction { Press, Release, Repeat };
    void key(std::uint32_t serial, std::uint32_t key, KeyAction action);
    void key_events(std::uint32_t key, KeyAction action);
    void text_of(xkb_keysym_t sym, std::uint32_t keycode);
    void update_modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                          std::uint32_t group);

    static const wl_keyboard_listener kListener;

    wl_keyboard* keyboard_;
    EventSink& sink_;
    xkb_context* context_;
    std::unique_ptr<Xkb> xkb_;  // Key map, state and compose state; null while no key map.
    xkb_compose_table* compose_table_ = nullptr;
    NativeWindow focus_ = 0;
    Modifiers modifiers_;
    std::uint32_t x_state_ = 0;  // The same modifiers as X's modifier mask (Shift 1, Lock 2, ...).
    KeyRepeat repeat_;
};

}  // namespace plat::driver::wayland
