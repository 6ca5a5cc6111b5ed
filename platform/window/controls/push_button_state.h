#pragma once

namespace plat::window::controls {

// Input that a push button reacts to. Mouse positions are reduced to inside or outside the
// button; the window procedure decides which.
enum class ButtonInput {
    MouseDownInside,   // Left button pressed over the button: it takes the capture.
    MouseMoveInside,   // While captured.
    MouseMoveOutside,  // While captured.
    MouseUpInside,
    MouseUpOutside,
    SpaceDown,
    SpaceUp,
    Cancel,  // Focus or capture lost, or the button was disabled: no click.
};

// What the window procedure does after an input.
struct ButtonReaction {
    bool repaint = false;          // The pushed look changed.
    bool click = false;            // Notify the parent: BN_CLICKED.
    bool take_capture = false;     // Capture the mouse (and take the focus).
    bool release_capture = false;  // The mouse tracking ended.
};

// The pressing state of a push button: whether it is held down by the mouse or by Space, and
// whether it looks pushed. A click happens when a press is released over the button: mouse
// press and release both inside, or Space pressed and released. Moving out while the mouse
// button is held unpushes it, moving back pushes it again; releasing outside clicks nothing.
class PushButtonState {
public:
    ButtonReaction handle(ButtonInput input);

    bool pushed() const { return pushed_; }
    bool tracking_mouse() const { return holder_ == Holder::Mouse; }

private:
    enum class Holder { None, Mouse, Space };

    ButtonReaction set_pushed(bool pushed);
    ButtonReaction release(bool click_if_pushed);

    Holder holder_ = Holder::None;
    bool pushed_ = false;
};

}  // namespace plat::window::controls
