/*
 * Checks static controls both by the messages they answer and by the pixels they leave on the
 * screen. The text tests create labels on the fixture's desktop and then measure where anything
 * other than the dialog face colour shows in a strip of the screen. Labels are placed in the
 * parent's client coordinates but measured in screen pixels, so screen_x and screen_y convert
 * between the two. The icon test goes through a dialog template instead and counts painted pixels
 * itself.
 */
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "platform/draw/classic/colors.h"
#include "platform/window/dialog_manager.h"

namespace plat::window::controls::test {
namespace {

class StaticTest : public ControlTest {
protected:
    // The columns of a strip of the screen that hold any pixel other than the face colour.
    struct Ink {
        // -1 means the strip held no ink, which keeps an empty strip apart from ink in column 0.
        int first_column = -1;
        int last_column = -1;
        int last_row = -1;
    };

    // Captures the screen anew on each call. The results are screen coordinates, not offsets into
    // the strip.
    Ink ink_in(int x, int y, int width, int height) {
        const draw::Surface shot = settled_screen();
        const draw::Pixel face = draw::classic::colors().face;
        Ink ink;
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                if (shot.at(column, row) == face) {
                    continue;
                }
                // A lower row can hold ink further left than the first pixel found: ink at column
                // 30 in one row and column 12 in the next gives 12.
                if (ink.first_column < 0 || column < ink.first_column) {
                    ink.first_column = column;
                }
                ink.last_column = std::max(ink.last_column, column);
                ink.last_row = std::max(ink.last_row, row);
            }
        }
        return ink;
    }
};

TEST_F(StaticTest, AnswersTheDialogManagerAsAStatic) {
    const HWND label = make("Static", "x", SS_LEFT, -1, 10, 10, 100, 16);
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, AmpersandMarksTheAccessKeyUnlessNoPrefix) {
    // The three labels share their x and size and sit 30 pixels apart, so columns compare directly
    // and rows compare once the label's own top is subtracted.
    make("Static", "&A", SS_LEFT, -1, 10, 10, 100, 16);
    make("Static", "A", SS_LEFT, -1, 10, 40, 100, 16);
    make("Static", "&A", SS_LEFT | SS_NOPREFIX, -1, 10, 70, 100, 16);
    const Ink prefixed = ink_in(screen_x(10), screen_y(10), 100, 16);
    const Ink plain = ink_in(screen_x(10), screen_y(40), 100, 16);
    const Ink literal = ink_in(screen_x(10), screen_y(70), 100, 16);
    // Without this, two labels that drew nothing would both report -1 and pass the equality below.
    ASSERT_GE(plain.first_column, 0);
    // The underline may reach one pixel past the glyph; a drawn "&" would add a whole character.
    EXPECT_EQ(prefixed.first_column, plain.first_column) << "the & itself is not drawn";
    EXPECT_LE(prefixed.last_column, plain.last_column + 1) << "the & itself is not drawn";
    EXPECT_GT(prefixed.last_row - screen_y(10), plain.last_row - screen_y(40))
        << "the access key is underlined below the text";
    EXPECT_GE(literal.last_column - literal.first_column,
              plain.last_column - plain.first_column + 4)
        << "SS_NOPREFIX draws the & as a character";
}

TEST_F(StaticTest, TextIsClippedToTheControl) {
    // The control ends at x = 50 and y = 22, so the two strips measured next start exactly where
    // unclipped text would spill.
    make("Static", "1kWhあたりの値段(円) and much more text", SS_LEFT, -1, 10, 10, 40, 12);
    const Ink beside = ink_in(screen_x(50), screen_y(10), 100, 40);
    EXPECT_EQ(beside.first_column, -1) << "nothing drawn right of the control";
    const Ink below = ink_in(screen_x(10), screen_y(22), 40, 40);
    EXPECT_EQ(below.first_column, -1) << "nothing drawn below the control";
    // Ink inside the control shows that the empty strips come from clipping and not from text that
    // was never drawn.
    EXPECT_GE(ink_in(screen_x(10), screen_y(10), 40, 12).first_column, 0);
}

TEST_F(StaticTest, IconFromTheTemplateOrdinalSizesTheControlToTheIcon) {
    const res::DialogTemplate dialog =
        dialog_template(u"About", WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
                        {item(kStaticClassOrdinal, -1, u"", SS_ICON, 11, 17, 20, 20)});
    res::DialogTemplate with_icon = dialog;
    // The item now names its icon by ordinal in the fixture module. The template asks for 20 by 20
    // dialog units, so the 32 by 32 pixels expected below must come from the icon.
    with_icon.items[0].text = kFixtureIconId;
    const HWND box = create_dialog(with_icon, nullptr, nullptr, 0);
    ASSERT_NE(box, nullptr);
    pump();
    const HWND icon = GetWindow(box, GW_CHILD);
    ASSERT_NE(icon, nullptr);
    RECT rect{};
    GetClientRect(icon, &rect);
    EXPECT_EQ(rect.right - rect.left, 32);
    EXPECT_EQ(rect.bottom - rect.top, 32);
    EXPECT_NE(SendMessage(icon, STM_GETICON, 0, 0), 0);

    // The icon is drawn: its pixels are not all the dialog face.
    const draw::Surface shot = settled_screen();
    POINT origin{0, 0};
    ClientToScreen(icon, &origin);
    int painted = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            painted += shot.at(origin.x + x, origin.y + y) != draw::classic::colors().face ? 1 : 0;
        }
    }
    // More than 256 of the 1024 pixels must differ; a one-pixel outline, 124 pixels, would not be
    // enough.
    EXPECT_GT(painted, 32 * 32 / 4);
}

}  // namespace
}  // namespace plat::window::controls::test
