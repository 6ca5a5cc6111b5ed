#include "platform/draw/classic/button.h"

#include <gtest/gtest.h>

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/label.h"
#include "platform/draw/display_scale.h"
#include "tests/platform/draw/probe.h"

namespace plat::draw::classic::test {
namespace {

constexpr Pixel kBackground = 0xFF00FF00u;  // Never a colour of the look.
constexpr PixelRect kButton{5, 5, 75, 23};

Surface paint(const ButtonLook& look) {
    Surface s(90, 35, kBackground);
    Canvas canvas(s, PixelRect{0, 0, 90, 35}, 0, 0);
    paint_push_button(canvas, kButton, look);
    return s;
}

ButtonLook look(ButtonPress press, ButtonDefault is_default, ButtonFocus focus,
                ButtonEnabled enabled = ButtonEnabled::Yes) {
    return ButtonLook{.font = draw::test::ui_font(),
                      .text = U"OK",
                      .press = press,
                      .is_default = is_default,
                      .focus = focus,
                      .enabled = enabled};
}

TEST(PushButton, EdgesFollowTheState) {
    const Colors& c = colors();
    const struct {
        const char* name;
        ButtonPress press;
        ButtonDefault is_default;
        Pixel corner;        // Top-left pixel.
        Pixel inner_corner;  // One pixel in.
        Pixel bottom_right;
    } cases[] = {
        {"normal", ButtonPress::Up, ButtonDefault::No, c.highlight, c.light, c.dark_shadow},
        {"default", ButtonPress::Up, ButtonDefault::Yes, c.dark_shadow, c.highlight, c.dark_shadow},
        {"pressed", ButtonPress::Down, ButtonDefault::No, c.dark_shadow, c.shadow, c.dark_shadow},
        {"pressed default", ButtonPress::Down, ButtonDefault::Yes, c.dark_shadow, c.shadow,
         c.dark_shadow},
    };
    for (const auto& k : cases) {
        const Surface s = paint(look(k.press, k.is_default, ButtonFocus::No));
        EXPECT_EQ(s.at(5, 5), k.corner) << k.name;
        EXPECT_EQ(s.at(6, 6), k.inner_corner) << k.name;
        EXPECT_EQ(s.at(79, 27), k.bottom_right) << k.name;
        EXPECT_EQ(s.at(4, 4), kBackground) << k.name;  // Nothing outside the rectangle.
        EXPECT_EQ(s.at(80, 28), kBackground) << k.name;
        EXPECT_EQ(s.at(12, 9), c.face) << k.name;  // Face between edge and text.
    }
}

TEST(PushButton, DefaultButtonHasARaisedEdgeInsideItsOutline) {
    const Colors& c = colors();
    const Surface s = paint(look(ButtonPress::Up, ButtonDefault::Yes, ButtonFocus::No));
    EXPECT_EQ(s.at(78, 26),
              c.dark_shadow);  // Raised edge's outer bottom-right, inside the outline.
    EXPECT_EQ(s.at(77, 25), c.shadow);
}

// On a doubled display every thin line of the look is two pixels wide: the default button's
// black outline, both rings of its raised edge, and the dotted focus rectangle inside them.
TEST(PushButton, ThinLinesWidenWithTheDisplayScale) {
    const Colors& c = colors();
    set_display_scale(2.0);
    const Surface s = paint(look(ButtonPress::Up, ButtonDefault::Yes, ButtonFocus::Yes));
    set_display_scale(1.0);
    // Along the top edge, from the outside in, at a column away from the corners.
    const Pixel expected[] = {c.dark_shadow, c.dark_shadow, c.highlight,
                              c.highlight,   c.light,       c.light};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.at(30, 5 + i), expected[i]) << "row " << i;
    }
    // The focus rectangle, four line widths in, is two dotted lines deep (left of the text).
    int dots = 0;
    for (int x = 14; x < 24; ++x) {
        dots += s.at(x, 13) == c.dark_shadow ? 1 : 0;
        dots += s.at(x, 14) == c.dark_shadow ? 1 : 0;
    }
    EXPECT_EQ(dots, 10);
}

TEST(PushButton, TextIsCentredAndMovesWhenPressed) {
    const auto ink_columns = [](const Surface& s) {
        int left = -1;
        for (int x = 10; x < 75 && left < 0; ++x) {
            if (draw::test::count_ink(s, PixelRect{x, 10, 1, 14}, colors().face) > 0) {
                left = x;
            }
        }
        return left;
    };
    const Surface up = paint(look(ButtonPress::Up, ButtonDefault::No, ButtonFocus::No));
    const Surface down = paint(look(ButtonPress::Down, ButtonDefault::No, ButtonFocus::No));
    const int left_up = ink_columns(up);
    ASSERT_GT(left_up, 0);
    const int text_width = draw::test::ui_font().text_width(U"OK");
    EXPECT_NEAR(left_up, 5 + (75 - text_width) / 2, 2);
    EXPECT_EQ(ink_columns(down), left_up + 1);
}

TEST(PushButton, FocusRectangleIsDottedInsideTheEdges) {
    const Colors& c = colors();
    const Surface focused = paint(look(ButtonPress::Up, ButtonDefault::No, ButtonFocus::Yes));
    const Surface unfocused = paint(look(ButtonPress::Up, ButtonDefault::No, ButtonFocus::No));
    const PixelRect top_line{8, 8, 60, 1};
    EXPECT_EQ(draw::test::count_color(focused, top_line, c.dark_shadow), 30);
    EXPECT_EQ(draw::test::count_color(unfocused, top_line, c.dark_shadow), 0);
    // A default button's focus rectangle sits one pixel further in.
    const Surface def = paint(look(ButtonPress::Up, ButtonDefault::Yes, ButtonFocus::Yes));
    EXPECT_EQ(draw::test::count_color(def, PixelRect{9, 9, 60, 1}, c.dark_shadow), 30);
}

TEST(PushButton, DisabledTextIsEmbossed) {
    const Colors& c = colors();
    const Surface s =
        paint(look(ButtonPress::Up, ButtonDefault::No, ButtonFocus::No, ButtonEnabled::No));
    const PixelRect text{10, 9, 65, 16};
    EXPECT_GT(draw::test::count_lighter(s, text, c.face), 5);
    // Nothing near black: the text is grey and white only.
    EXPECT_EQ(draw::test::count_lighter(s, text, 0xFF404040u), text.width * text.height);
}

TEST(PushButton, AccessKeyIsUnderlined) {
    ButtonLook with_key = look(ButtonPress::Up, ButtonDefault::No, ButtonFocus::No);
    with_key.text = U"&Yes";
    ButtonLook without = with_key;
    without.text = U"Yes";
    const int under =
        5 + (23 - draw::test::ui_font().height()) / 2 + underline_offset(draw::test::ui_font());
    const PixelRect row{10, under, 65, 1};
    EXPECT_GT(draw::test::count_color(paint(with_key), row, colors().button_text), 3);
    EXPECT_LE(draw::test::count_color(paint(without), row, colors().button_text), 1);
}

}  // namespace
}  // namespace plat::draw::classic::test
