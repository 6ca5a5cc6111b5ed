/*
 * Feeds sequences of mouse, space and cancel inputs to a push button's state and checks the
 * reactions, with no window involved. Each handle() call returns what the caller should do (click,
 * repaint, take or release the capture), while the state remembers between calls whether the
 * button looks pushed and whether the mouse is being tracked.
 */
#include "platform/window/controls/push_button_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat::window::controls::test {
namespace {

using In = ButtonInput;

struct ClickCase {
    const char* name;
    std::vector<ButtonInput> inputs;
    int clicks;
};

// Changes the caller's state, so that it can be inspected after the last input.
int count_clicks(const std::vector<ButtonInput>& inputs, PushButtonState& state) {
    int clicks = 0;
    for (const ButtonInput input : inputs) {
        clicks += state.handle(input).click ? 1 : 0;
    }
    return clicks;
}

TEST(PushButtonStateTest, ClicksOnlyWhenAPressIsReleasedOverTheButton) {
    const std::vector<ClickCase> cases = {
        {"press and release inside", {In::MouseDownInside, In::MouseUpInside}, 1},
        {"release outside", {In::MouseDownInside, In::MouseMoveOutside, In::MouseUpOutside}, 0},
        {"out and back in",
         {In::MouseDownInside, In::MouseMoveOutside, In::MouseMoveInside, In::MouseUpInside},
         1},
        {"release without a press", {In::MouseUpInside}, 0},
        {"space", {In::SpaceDown, In::SpaceUp}, 1},
        {"space up alone", {In::SpaceUp}, 0},
        {"space cancelled by focus loss", {In::SpaceDown, In::Cancel, In::SpaceUp}, 0},
        {"mouse cancelled by capture loss",
         {In::MouseDownInside, In::Cancel, In::MouseUpInside},
         0},
        {"space ignored while the mouse holds it",
         {In::MouseDownInside, In::SpaceDown, In::SpaceUp, In::MouseUpOutside},
         0},
        {"two clicks", {In::SpaceDown, In::SpaceUp, In::MouseDownInside, In::MouseUpInside}, 2},
    };
    for (const ClickCase& c : cases) {
        // A fresh state for each row, so a press can't carry over into the next.
        PushButtonState state;
        EXPECT_EQ(count_clicks(c.inputs, state), c.clicks) << c.name;
        // Every sequence ends released or cancelled, so the button must not stay down even where
        // no click came.
        EXPECT_FALSE(state.pushed()) << c.name;
    }
}

TEST(PushButtonStateTest, MousePressCapturesAndThePushedLookFollowsThePointer) {
    PushButtonState state;
    const ButtonReaction down = state.handle(In::MouseDownInside);
    EXPECT_TRUE(down.take_capture);
    EXPECT_TRUE(down.repaint);
    EXPECT_TRUE(state.pushed());

    EXPECT_TRUE(state.handle(In::MouseMoveOutside).repaint);
    EXPECT_FALSE(state.pushed());
    EXPECT_FALSE(state.handle(In::MouseMoveOutside).repaint) << "no change, no repaint";
    EXPECT_TRUE(state.handle(In::MouseMoveInside).repaint);
    EXPECT_TRUE(state.pushed());

    // The last move was inside and the button still looks pushed, but the place of the release
    // decides: outside means no click, though the capture is still given back.
    const ButtonReaction up = state.handle(In::MouseUpOutside);
    EXPECT_TRUE(up.release_capture);
    EXPECT_FALSE(up.click);
    EXPECT_FALSE(state.tracking_mouse());
}

TEST(PushButtonStateTest, SpaceNeverTouchesTheCapture) {
    PushButtonState state;
    EXPECT_FALSE(state.handle(In::SpaceDown).take_capture);
    EXPECT_TRUE(state.pushed());
    // Space clicks on release, as the mouse does, but took no capture and so has none to release.
    const ButtonReaction up = state.handle(In::SpaceUp);
    EXPECT_FALSE(up.release_capture);
    EXPECT_TRUE(up.click);
}

}  // namespace
}  // namespace plat::window::controls::test
