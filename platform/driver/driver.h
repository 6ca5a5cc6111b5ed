#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/result.h"
#include "platform/draw/surface.h"
#include "platform/driver/desktop_settings.h"
#include "platform/driver/modifiers.h"
#include "platform/driver/native_window.h"

namespace plat::driver {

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
    // x, y: a top-level window's top-left corner in screen pixels, frame included, after the
    // desktop moved it, whoever asked: a drag of its caption, the window manager's own keyboard
    // move or placement, another program. The core takes it as the window's place and tells the
    // driver nothing back. Drivers of displays that place windows themselves need not send it.
    Moved,
    // scale: the scale (1 to 4) the window is to be drawn at from now on, because the desktop
    // showed it on another output or changed its output's scale. The driver sizes the window's
    // buffers by it from the moment it hands out this event: the core lays the window out anew
    // at the scale and presents it at its new pixel size. Drivers that draw every window at the
    // desktop's one scale never send it.
    ScaleChanged,
    // window: 0. The desktop's settings (Driver::desktop_settings) changed: the core reads them
    // again, recolours every window and lays out anew those whose text size changed.
    SettingsChanged,
};

// The display's own description of a key, which screen readers match their commands against (by
// the hardware code) and echo (by the symbol); zeros where the display gives none.
struct NativeKey {
    std::uint32_t code = 0;    // The hardware key code: an X keycode, 8 to 255.
    std::uint32_t symbol = 0;  // The X keysym that the key gives with the modifiers held.
    std::uint32_t state = 0;   // The X modifier mask (Shift 1, Lock 2, Control 4, Mod1 8, ...).
};

struct Event {
    EventKind kind = EventKind::Quit;
    NativeWindow window = 0;
    unsigned key = 0;
    Modifiers modifiers;
    bool repeat = false;
    std::string text;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    NativeKey native;    // KeyDown, KeyUp.
    double scale = 1.0;  // ScaleChanged.
};

// Whether a native window is on the screen.
enum class Visibility { Hidden, Shown };

// What a native window is for. A display without popup windows shows a popup as an ordinary
// undecorated window.
enum class WindowRole {
    Normal,     // A top-level window: the desktop decorates nothing, places it, may tile it.
    PopupMenu,  // A menu over its owner: takes no focus, is never tiled, placed where asked.
};

// What the platform asks of a new top-level window. Frame and caption are the platform's own
// drawing inside `bounds`; the driver's window has no decoration of its own.
struct WindowSpec {
    PixelRect bounds;   // Screen pixels, frame included: where the window is shown first.
    std::string title;  // UTF-8, for the desktop's task bar.
    WindowRole role = WindowRole::Normal;
    // The owner's native window, or 0 (also when the owner has none yet). Where the display knows
    // the relation, an owned window stays above its owner and floats over it.
    NativeWindow owner = 0;
    bool taskbar = true;  // False for windows owned by another (they have no task bar button).
    // Owned and modal: the owner takes no input while this window is shown (a modal dialog or
    // message box). Where the display knows modal windows it may place and stack it so.
    bool modal = false;
    const draw::Surface* icon = nullptr;  // The window's icon, or null; read during the call.
    // The scale the platform lays the window out at (1 to 4): the driver shows its pixels at
    // this scale until it sends EventKind::ScaleChanged.
    double scale = 1.0;
};

// The display behind the platform: real windows on a desktop, or an in-memory screen for tests.
// One thread calls every function. Nothing here blocks except wait_event.
//
// A driver implements a small core (creating, destroying and presenting windows, and waiting for
// and polling events). Everything else is a capability with a default here that suits a display
// without it, and the window core asks the driver what it can do rather than which driver it is.
class Driver {
public:
    virtual ~Driver() = default;

    // The required core.

    // A new window, hidden, at `wanted.bounds`. Fails with a one-line reason when the display
    // cannot make one.
    virtual Result<NativeWindow> create_window(const WindowSpec& wanted) = 0;
    virtual void destroy_window(NativeWindow window) = 0;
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

    // The screen. By default one screen of kDefaultScreen, all of it usable.
    static constexpr PixelRect kDefaultScreen{0, 0, 1024, 768};
    virtual PixelRect screen_bounds() const { return kDefaultScreen; }
    // The part of the screen that holds the given rectangle (or most of it) and that windows may
    // use: the screen less panels and task bars.
    virtual PixelRect work_area(PixelRect /*near*/) const { return screen_bounds(); }

    // Managing windows. By default nothing happens: the window stays as it was created.
    virtual void set_bounds(NativeWindow /*window*/, PixelRect /*bounds*/) {}
    virtual void show(NativeWindow /*window*/, Visibility /*visibility*/) {}
    virtual void minimize(NativeWindow /*window*/) {}
    virtual void restore(NativeWindow /*window*/) {}
    virtual void raise_and_focus(NativeWindow /*window*/) {}
    // Puts the window above the others without giving it the focus. The window core calls it
    // only on a display that does not relate owners (relates_owners), whenever it activates an
    // owner (the active one too, which the user's click may have raised), to put that owner's
    // shown owned windows back above it. A display that relates owners keeps them there itself
    // and need not implement it.
    virtual void raise(NativeWindow /*window*/) {}
    virtual void set_title(NativeWindow /*window*/, const std::string& /*utf8*/) {}
    virtual void set_icon(NativeWindow /*window*/, const draw::Surface& /*image*/) {}
    // The region of the window's caption that drags the window; the rest of the window gets
    // mouse events. An empty rectangle turns dragging off.
    virtual void set_drag_area(NativeWindow /*window*/, PixelRect /*caption*/) {}

    // Moving a window from the keyboard (the system menu's Move): asks the desktop to run its own
    // keyboard move of the window (a window manager's, with its own keys and feedback), and says
    // whether it took it. The window's new place then arrives as EventKind::Moved. By default the
    // display takes none, and the window core moves the window itself: arrows move it, Return
    // keeps the place and Escape puts the window back, and none of those keys reaches the program.
    virtual bool begin_keyboard_move(NativeWindow /*window*/) { return false; }

    // Placing windows: whether a top-level window appears where its bounds say. False where the
    // display places top-level windows itself (a Wayland compositor): their screen positions are
    // then the platform's own bookkeeping, and only popups are placed, relative to their owner.
    // The window core still tells such a display every top-level window's bounds, from which it
    // places the popups relative to their owner.
    virtual bool places_windows() const { return true; }
    // Popup windows: whether WindowRole::PopupMenu gives a window that takes no focus and that
    // the desktop neither decorates nor tiles. Without them a popup is an ordinary window that
    // may take the activation while it is open.
    virtual bool has_popup_windows() const { return false; }
    // The owner relation: whether the desktop learns a window's owner (WindowSpec::owner), so
    // that it keeps owned windows over their owner and gives the owner the focus back when they
    // close. Without it the platform hands the focus back itself, and whenever it activates an
    // owner it raises the owner's shown owned windows over it again (raise), bottom one first, in
    // the order the platform stacks them.
    virtual bool relates_owners() const { return false; }
    // Exact sizes: the display shows a top-level window at `scale` pixel for pixel only when its
    // width and height in pixels are multiples of this (a Wayland viewport at a fractional scale
    // shows a whole number of logical units, which must be the buffer's size over the scale).
    // The window core sizes top-level windows so. By default 1: every size is shown as it is.
    virtual int size_step(double /*scale*/) const { return 1; }

    // The clipboard, as UTF-8 text; empty when none. By default it lives in this process.
    virtual std::string clipboard_text() const { return clipboard_; }
    virtual void set_clipboard_text(const std::string& utf8) { clipboard_ = utf8; }
    // The primary selection, as UTF-8 text: what the user last selected, pasted by a middle
    // click. A field offers its selection here when the user selects text, and a middle click in
    // a field inserts this text there. By default there is none: nothing is offered, and a middle
    // click pastes nothing.
    virtual std::string primary_selection_text() const { return {}; }
    virtual void set_primary_selection_text(const std::string& /*utf8*/) {}

    // Input-method text entry for the focused field, and where its caret is (window pixels). By
    // default there is no input method: text arrives committed.
    virtual void start_text_input(NativeWindow /*window*/, PixelRect /*caret*/) {}
    virtual void stop_text_input() {}

    // Screen capture: the screen as the desktop shows it, or nothing where the display does not
    // let a program read it (the default).
    virtual std::optional<draw::Surface> capture_screen() const { return std::nullopt; }

    // The desktop's settings for people who see less well: contrast, text size, the pointer's
    // size and theme. By default those of a desktop that publishes none (DesktopSettings{}), and
    // the window core draws the classic colours with text at the scale. A driver whose desktop
    // publishes them gives them here, normalized, from the start (reading them must not hold up
    // the first window: until the desktop answers, the defaults stand), and sends
    // EventKind::SettingsChanged whenever they change; the core then reads them again, draws
    // every window in the new colours and lays out anew the windows whose text size changed. The
    // pointer over its windows is the driver's own business: the core only reports the values.
    virtual DesktopSettings desktop_settings() const { return {}; }
    // The pointer over the program's windows: `size` logical pixels at scale 1 (drawn at the
    // window's scale), from the theme `theme` (empty: the default theme). The window core calls
    // it with the desktop's settings when the desktop starts and whenever they change. By default
    // the display's own pointer stays as it is.
    virtual void set_pointer_style(int /*size*/, const std::string& /*theme*/) {}

    // The clock: monotonic milliseconds from an arbitrary origin. By default the steady clock.
    virtual std::chrono::milliseconds now() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

private:
    std::string clipboard_;
};

}  // namespace plat::driver
