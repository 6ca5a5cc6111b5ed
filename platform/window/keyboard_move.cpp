/*
 * Moves a top-level window from the keyboard, offering the job to the display driver first and
 * otherwise running a nested message loop. The loop takes messages from the desktop's queue, keeps
 * key messages for itself and dispatches the rest, so the program's other messages are still
 * handled during the move. The starting bounds stay local to the loop, which lets Escape restore
 * them.
 */
#include "platform/window/keyboard_move.h"

#include <optional>

#include "platform/api/constants.h"
#include "platform/window/desktop.h"

namespace plat::window {
namespace {

struct ArrowStep {
    WPARAM key;
    int dx;
    int dy;
};

constexpr ArrowStep kArrowSteps[] = {
    {VK_LEFT, -KeyboardMove::kStep, 0},
    {VK_RIGHT, KeyboardMove::kStep, 0},
    {VK_UP, 0, -KeyboardMove::kStep},
    {VK_DOWN, 0, KeyboardMove::kStep},
};

std::optional<ArrowStep> arrow_step(WPARAM key) {
    for (const ArrowStep& step : kArrowSteps) {
        if (step.key == key) {
            return step;
        }
    }
    return std::nullopt;
}

// Relies on the key and character messages having consecutive numbers from WM_KEYDOWN to
// WM_SYSCHAR, key releases and dead characters included.
bool is_key_message(UINT message) {
    return message >= WM_KEYDOWN && message <= WM_SYSCHAR;
}

bool is_button_down(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN;
}

}  // namespace

void KeyboardMove::run(Desktop& desktop, HWND window) {
    const Window* target = desktop.window(window);
    if (!target || target->is_child()) {
        return;
    }
    if (target->native_window() != 0 &&
        desktop.driver().begin_keyboard_move(target->native_window())) {
        return;
    }
    // A display that places top-level windows itself (a Wayland compositor) would not show the
    // platform's own move: starting one would only take the keys.
    if (desktop.driver().places_windows()) {
        run_own(desktop, window);
    }
}

void KeyboardMove::run_own(Desktop& desktop, HWND window) {
    const PixelRect origin = desktop.window(window)->bounds();
    MSG message;
    // Checked again for every message, because a dispatched one can destroy the window or activate
    // another.
    while (desktop.window(window) && desktop.active() == window) {
        if (!desktop.get_message(message, nullptr, 0, 0)) {
            // The quit message has already been taken out of the queue, so it is posted again with
            // its exit code for the program's own loop to end on.
            desktop.queue().post_quit(static_cast<int>(message.wParam));
            return;
        }
        if (is_button_down(message.message)) {
            return;  // The click that ends the move does nothing else.
        }
        if (!is_key_message(message.message)) {
            desktop.dispatch(message);
            continue;
        }
        // Releases and characters are swallowed here, so the program gets no stray half of a
        // keystroke.
        if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
            continue;
        }
        if (message.wParam == VK_RETURN) {
            return;
        }
        if (message.wParam == VK_ESCAPE) {
            desktop.move(window, origin, Repaint::Yes);
            return;
        }
        if (const auto step = arrow_step(message.wParam)) {
            // From where the window is now: the display may have moved it meanwhile.
            PixelRect at = desktop.window(window)->bounds();
            at.x += step->dx;
            at.y += step->dy;
            desktop.move(window, at, Repaint::Yes);
        }
    }
}

}  // namespace plat::window
