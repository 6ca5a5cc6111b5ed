#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/api/types.h"
#include "platform/driver/driver.h"

namespace plat::window {

class Desktop;

// The desktop's part that takes the driver's events and turns them into input messages: keys and
// the text they type, the mouse and double clicks, the input method's composition, and what the
// window manager did to a window (activated, closed, minimised, moved it). It keeps the key and
// button state that GetKeyState reports and the last mouse position.
//
// Driver events are taken one at a time, only when no posted or input message is waiting, so the
// key state is the state at the message being handled. Committed text becomes one WM_CHAR per
// code point; a long text is handed out a character at a time rather than queued whole.
class InputTranslator {
public:
    explicit InputTranslator(Desktop& desktop) : desktop_(desktop) {}
    InputTranslator(const InputTranslator&) = delete;
    InputTranslator& operator=(const InputTranslator&) = delete;

    // Hands out one driver event (or a character of pending text). With `wait`, blocks until one
    // arrives or `timeout` passes; without a timeout, until one arrives. False when nothing came.
    bool pump(bool wait, std::optional<std::chrono::milliseconds> timeout);
    // 0x8000 while the virtual key (or mouse button) is down, else 0; 0 for a code outside
    // 0..255.
    short key_state(int virtual_key) const;
    POINT cursor() const { return cursor_; }  // Screen pixels, as last reported.

private:
    void translate(const driver::Event& event);
    void translate_key(const driver::Event& event);
    void translate_text(const driver::Event& event);
    void translate_composition(const driver::Event& event);
    void translate_mouse(const driver::Event& event);
    void translate_window_event(const driver::Event& event);
    HWND keyboard_target() const;
    // Whether a button press on a window of a CS_DBLCLKS class completes a double click.
    bool is_double_click(HWND target, driver::MouseButton button, POINT screen);

    Desktop& desktop_;
    std::array<bool, 256> keys_down_{};
    POINT cursor_{0, 0};
    // The last press that could begin a double click; cleared once one completes, so a third
    // press begins anew.
    struct LastPress {
        HWND window = nullptr;
        driver::MouseButton button = driver::MouseButton::Left;
        POINT at{0, 0};
        std::chrono::milliseconds time{0};
    };
    LastPress last_press_;
    // Committed text not yet handed out as WM_CHAR, and the window it was typed into.
    std::u32string pending_text_;
    std::size_t pending_text_position_ = 0;
    HWND pending_text_target_ = nullptr;
    // The key hook consumed the last key press, so the text that press types is dropped too.
    bool key_press_consumed_ = false;
};

}  // namespace plat::window
