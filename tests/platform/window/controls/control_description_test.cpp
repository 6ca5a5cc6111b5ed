// What each control class says of its windows, as the runner, the tests and the accessible tree
// read it through introspection::describe.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "control_fixture.h"
#include "platform/window/class_registry.h"
#include "platform/window/control_description.h"
#include "platform/window/introspection.h"

namespace plat::window::controls::test {
namespace {

// One control to create, by class, text and style, followed by what its description must say.
struct DescribedCase {
    const char* class_name;
    const char* text;
    DWORD style;
    ControlRole role;
    // The text after the class has dealt with its ampersands, not the window text as given.
    std::u32string shown;
    std::optional<char32_t> access_key;
    bool focusable;
    bool editable;
    bool default_button;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of DescribedCase.
void PrintTo(const DescribedCase& c, std::ostream* out) {
    *out << c.class_name << " \"" << c.text << "\"";
}

class ControlDescriptionTest : public ControlTest,
                               public ::testing::WithParamInterface<DescribedCase> {};

TEST_P(ControlDescriptionTest, SaysWhatItIsAndShows) {
    const DescribedCase& c = GetParam();
    const HWND control = make(c.class_name, c.text, c.style, 5, 10, 10, 120, 24);
    const std::optional<ControlDescription> described = introspection::describe(control);
    ASSERT_TRUE(described);
    EXPECT_EQ(described->role, c.role);
    EXPECT_EQ(described->text, c.shown);
    EXPECT_EQ(described->access_key, c.access_key);
    EXPECT_EQ(described->focusable, c.focusable);
    EXPECT_EQ(described->editable, c.editable);
    EXPECT_EQ(described->default_button, c.default_button);
    // Only the text role carries a cursor; for the other roles it must be absent, not merely
    // empty.
    EXPECT_EQ(described->cursor.has_value(), c.role == ControlRole::Text);
    const PixelRect& at = described->extents;
    // Extents are in screen pixels: client (10, 10) is (110, 110) with the parent at (100, 100).
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{at.x, at.y, at.width, at.height}),
              (std::array{screen_x(10), screen_y(10), 120, 24}));
    EXPECT_TRUE(described->visible);
    EXPECT_TRUE(described->showing);
    EXPECT_TRUE(described->enabled);
}

// The rows pair up the rules. In "&Go\tX" the ampersand yields the key in lower case and the text
// stops at the tab; a label turns "&&" into "&" and reports no key, and with SS_NOPREFIX or in a
// field an ampersand is plain text. WS_TABSTOP does not decide focusability here: the second
// button lacks it and is focusable, the first label has it and is not. A read-only field keeps its
// focusability but is not editable.
INSTANTIATE_TEST_SUITE_P(
    Classes, ControlDescriptionTest,
    ::testing::Values(DescribedCase{"Button", "&Go\tX", WS_TABSTOP | BS_PUSHBUTTON,
                                    ControlRole::PushButton, U"Go", U'g', true, false, false},
                      DescribedCase{"Button", "OK", BS_DEFPUSHBUTTON, ControlRole::PushButton,
                                    U"OK", std::nullopt, true, false, true},
                      DescribedCase{"Static", "&Power && more", SS_LEFT | WS_TABSTOP,
                                    ControlRole::Label, U"Power & more", std::nullopt, false, false,
                                    false},
                      DescribedCase{"Static", "a&b", SS_LEFT | SS_NOPREFIX, ControlRole::Label,
                                    U"a&b", std::nullopt, false, false, false},
                      DescribedCase{"Edit", "&12", WS_BORDER, ControlRole::Text, U"&12",
                                    std::nullopt, true, true, false},
                      DescribedCase{"Edit", "12", WS_BORDER | ES_READONLY, ControlRole::Text, U"12",
                                    std::nullopt, true, false, false}));

TEST_F(ControlTest, AFieldDescribesItsSelectionAndCaret) {
    const HWND field = make("Edit", "12345", WS_BORDER, 5, 10, 10, 120, 24);
    SendMessage(field, EM_SETSEL, 1, 3);
    ASSERT_TRUE(introspection::describe(field)->cursor);
    // The selection exists without the focus, but the caret is shown only with it.
    EXPECT_FALSE(introspection::describe(field)->cursor->caret_shown) << "not focused";

    SetFocus(field);
    // The range is set again so that the values below do not depend on what taking the focus does
    // to the selection. From 1 to 3 in "12345" selects "23" and leaves the caret at 3.
    SendMessage(field, EM_SETSEL, 1, 3);
    pump();
    const std::optional<ControlDescription> described = introspection::describe(field);
    ASSERT_TRUE(described && described->cursor);
    EXPECT_TRUE(described->focused);
    EXPECT_EQ(described->cursor->selection_start, 1u);
    EXPECT_EQ(described->cursor->selection_end, 3u);
    EXPECT_EQ(described->cursor->caret, 3u);
    EXPECT_TRUE(described->cursor->caret_shown);
    EXPECT_EQ(introspection::selection(field), (std::pair<std::size_t, std::size_t>{1, 3}));
    EXPECT_EQ(introspection::caret_shown(), std::optional<bool>(true));
}

// A class of its own says what it is by its describe function; one without says nothing, and
// is focusable when it is a tab stop.
void describe_gauge(const Window&, ControlDescription& description) {
    description.role = ControlRole::Label;
    description.text = U"50%";
}

// Registers two classes on the test's desktop with the same default procedure, so the describe
// function is the only difference between them.
TEST_F(ControlTest, AClassIsDescribedByItsOwnFunctionOrNotAtAll) {
    WindowClass gauge{"Gauge", &DefWindowProc};
    gauge.describe = &describe_gauge;
    ASSERT_TRUE(desktop().classes().add(gauge));
    ASSERT_TRUE(desktop().classes().add(WindowClass{"Plain", &DefWindowProc}));

    // The window text "ignored" must not appear, since the class's function supplies its own.
    const std::optional<ControlDescription> described =
        introspection::describe(make("Gauge", "ignored", 0, 5, 0, 0, 10, 10));
    ASSERT_TRUE(described);
    EXPECT_EQ(described->role, ControlRole::Label);
    EXPECT_EQ(described->text, U"50%");

    const HWND plain = make("Plain", "x", WS_TABSTOP, 6, 0, 0, 10, 10);
    ASSERT_TRUE(introspection::describe(plain));
    // Without a describe function there is still a description, with an unknown role; an absent
    // one is kept for handles that name no window, as after the destruction below.
    EXPECT_EQ(introspection::describe(plain)->role, ControlRole::Unknown);
    EXPECT_TRUE(introspection::describe(plain)->focusable);
    EXPECT_EQ(introspection::selection(plain), std::nullopt) << "no field";

    DestroyWindow(plain);
    EXPECT_EQ(introspection::describe(plain), std::nullopt) << "a stale handle";
}

}  // namespace
}  // namespace plat::window::controls::test
