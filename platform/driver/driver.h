#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/draw/surface.h"

namespace plat::driver {

// A driver's own name for one of its top-level windows. Zero names no window.
using NativeWindow = std::uint32_t;

// Modifier keys held during an input event, as bits.
enum Modifier : unsigned {
    kShift = 1u << 0,
    kCtrl = 1u << 1,
    kAlt = 1u << 2,
};

enum class MouseButton { Left, Right, Middle };

enum class EventKind {
    KeyDown,         // key: a virtual key code; repeat set for auto-repeat.
    KeyUp,           // key: a virtual key code.
    Text,            // text: committed text in UTF-8, from the keyboard or an input method.
    Composition,     // text: the input method's uncommitted text in UTF-8 ("" ends it).
    MouseMove,       // x, y: in the window's pixels, frame included.
    MouseDown,       // x, y and button.
    MouseUp,         // x, y and button.
    FocusGained,     // The window became the desktop's active window.
    FocusLost,       // The window stopped being the desktop's active window.
    CloseRequested,  // The desktop asks the window to close (its own close button, a shortcut).
    Exposed,         // The window's pixels must be presented again.
    Minimized,       // The desktop minimised the window.
    Restored,        // The desktop restored the window.
    Quit,            // The desktop session ends.
    Moved,           // x, y: the window's new top-left corner in screen pixels (the user moved it).
};

struct Event {
    EventKind kind = EventKind::Quit;
    NativeWindow window = 0;
    unsigned key = 0;
    unsigned modifiers = 0;
    bool repeat = false;
    std::string text;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
};

// What the platform asks of a new top-level window. Frame and caption are the platform's own
// drawing inside `bounds`; the driver's window has no decoration of its own.
struct WindowSpec {
    draw::PixelRect bounds;  // Screen pixels, frame included.
    std::string title;       // UTF-8, for the desktop's task bar.
    bool taskbar = true;     // False for windows owned by another (they have no task bar button).
};

// The display behind the platform: real windows on a desktop, or an in-memory screen for tests.
// One thread calls every function. Nothing here blocks except wait_event.
class Driver {
public:
    virtual ~Driver() = default;

    virtual draw::PixelRect screen_bounds() const = 0;
    // The part of the screen that holds the given rectangle (or most of it) and that windows may
    // use: the screen less panels and task bars.
    virtual draw::PixelRect work_area(draw::PixelRect near) const = 0;

    virtual NativeWindow create_window(const WindowSpec& wanted) = 0;
    virtual void destroy_window(NativeWindow window) = 0;
    virtual void set_bounds(NativeWindow window, draw::PixelRect bounds) = 0;
    virtual void show(NativeWindow window, bool visible) = 0;
    virtual void minimize(NativeWindow window) = 0;
    virtual void restore(NativeWindow window) = 0;
    virtual void raise_and_focus(NativeWindow window) = 0;
    virtual void set_title(NativeWindow window, const std::string& utf8) = 0;
    virtual void set_icon(NativeWindow window, const draw::Surface& image) = 0;
    // The region of the window's caption that drags the window; the rest of the window gets
    // mouse events. An empty rectangle turns dragging off.
    virtual void set_drag_area(NativeWindow window, draw::PixelRect caption) = 0;
    // Shows the window's whole image; its size equals the window's bounds.
    virtual void present(NativeWindow window, const draw::Surface& image) = 0;

    // Waits for the next event; with a timeout, gives nothing when it passes. Never spins.
    virtual std::optional<Event> wait_event(std::optional<std::chrono::milliseconds> timeout) = 0;
    // The next event if one is ready, without waiting.
    virtual std::optional<Event> poll_event() = 0;
    // Optional. Safe to call from any thread: makes the wait_event that is blocked now (or, when
    // none is, the next one) return soon, with nothing if nothing else arrived. A driver whose
    // waits are always short may leave it doing nothing.
    virtual void wake() {}

    virtual std::string clipboard_text() const = 0;  // UTF-8; empty when none.
    virtual void set_clipboard_text(const std::string& utf8) = 0;

    // Input-method text entry for the focused field, and where its caret is (window pixels).
    virtual void start_text_input(NativeWindow window, draw::PixelRect caret) = 0;
    virtual void stop_text_input() = 0;
};

}  // namespace plat::driver
