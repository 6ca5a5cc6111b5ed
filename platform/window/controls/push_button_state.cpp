/*
 * Turns mouse, Space and cancel input into a reaction for the caller to carry out, making no
 * window calls itself. One holder, the mouse or Space, owns a press from its start until
 * release(), and input that doesn't fit the current holder gets an empty reaction. Changes of the
 * pushed look go through set_pushed(), so a repaint is asked for only when the look differs.
 */
#include "platform/window/controls/push_button_state.h"

namespace plat::window::controls {

ButtonReaction PushButtonState::handle(ButtonInput input) {
    switch (input) {
        case ButtonInput::MouseDownInside: {
            if (holder_ != Holder::None) {
                return {};
            }
            holder_ = Holder::Mouse;
            ButtonReaction reaction = set_pushed(true);
            reaction.take_capture = true;
            return reaction;
        }
        case ButtonInput::MouseMoveInside:
        case ButtonInput::MouseMoveOutside:
            if (holder_ != Holder::Mouse) {
                return {};
            }
            return set_pushed(input == ButtonInput::MouseMoveInside);
        case ButtonInput::MouseUpInside:
        case ButtonInput::MouseUpOutside:
            if (holder_ != Holder::Mouse) {
                return {};
            }
            return release(input == ButtonInput::MouseUpInside);
        case ButtonInput::SpaceDown:
            // Repeated key-downs of a held Space end here, as does Space during a mouse press.
            if (holder_ != Holder::None) {
                return {};
            }
            holder_ = Holder::Space;
            return set_pushed(true);
        case ButtonInput::SpaceUp:
            if (holder_ != Holder::Space) {
                return {};
            }
            return release(true);
        case ButtonInput::Cancel:
            if (holder_ == Holder::None) {
                return {};
            }
            return release(false);
    }
    return {};
}

ButtonReaction PushButtonState::set_pushed(bool pushed) {
    ButtonReaction reaction;
    reaction.repaint = pushed_ != pushed;
    pushed_ = pushed;
    return reaction;
}

ButtonReaction PushButtonState::release(bool click_if_pushed) {
    // Holder and look are read before the reset below: after set_pushed(false), pushed_ could no
    // longer tell whether to click.
    const bool was_mouse = holder_ == Holder::Mouse;
    const bool click = click_if_pushed && pushed_;
    holder_ = Holder::None;
    ButtonReaction reaction = set_pushed(false);
    reaction.click = click;
    reaction.release_capture = was_mouse;
    return reaction;
}

}  // namespace plat::window::controls
