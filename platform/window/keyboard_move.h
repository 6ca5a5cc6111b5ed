#pragma once

#include "platform/api/types.h"

namespace plat::window {

class Desktop;

// The system menu's Move: moves a top-level window from the keyboard. The display's own keyboard
// move is used where it has one (Driver::begin_keyboard_move); elsewhere the platform's: each
// arrow moves the window a step, Return keeps the place, Escape puts the window back where it
// was, and a click or the loss of the activation ends it where it is. Every key and character
// typed meanwhile belongs to the move: none reaches the program. On a display that places its
// windows itself and takes no keyboard move (a Wayland compositor), Move does nothing, and the keys
// after it are the program's.
class KeyboardMove {
public:
    // Pixels a press of an arrow moves the window.
    static constexpr int kStep = 8;

    // Returns when the move ends (at once when the display runs it). Nothing for child windows.
    static void run(Desktop& desktop, HWND window);

private:
    // The platform's own move: a loop over the queue until a key or a click ends it.
    static void run_own(Desktop& desktop, HWND window);
};

}  // namespace plat::window
