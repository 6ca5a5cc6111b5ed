#pragma once

#include <cstddef>
#include <string_view>
#include <vector>
#include "platform/draw/classic/colors.h"

#include "platform/draw/canvas.h"
#include "platform/draw/classic/prefix_text.h"

namespace plat::draw::classic {

enum class TextAlign { Left, Center, Right };
enum class TextWrap {
    Word,  // Lines break at spaces and between CJK characters (SS_LEFT, SS_CENTER, SS_RIGHT).
    None,  // One line, clipped at the right.
};
enum class TextEnabled { Yes, No };

struct StaticTextLook {
    const Font& font;
    const Colors& colors = classic::colors();  // The scheme to draw in.
    std::u32string_view text{};
    TextAlign align = TextAlign::Left;
    TextWrap wrap = TextWrap::Word;
    PrefixMode prefix = PrefixMode::Underline;
    TextEnabled enabled = TextEnabled::Yes;
    Pixel background = colors.face;    // Filled first over the whole rectangle: the face.
    Pixel color = colors.window_text;  // Text colour when enabled: window text.
};

// A static text look with the dialog face behind window-text coloured text, in `colors`.
StaticTextLook dialog_static_text(const Font& font, std::u32string_view text, const Colors& colors);

// A line of the text as painted: [start, start + length) of the shown text (the text without its
// prefix marks), with its top-left corner relative to the rectangle's.
struct PlacedLine {
    std::size_t start = 0;
    std::size_t length = 0;
    int x = 0;
    int y = 0;
};

// The lines of `shown` as paint_static_text places them in a rectangle `width` pixels wide:
// broken, aligned, one below the other from the top, every line even those that start below the
// rectangle (which the painting leaves out).
std::vector<PlacedLine> place_static_text(int width, const StaticTextLook& look,
                                          std::u32string_view shown);

// Paints the text into `rect`, lines from the top, clipped to `rect`. A disabled text is drawn
// embossed (white one pixel down-right, grey on top). Lines that start below the rectangle are
// not drawn; a partly visible last line is clipped.
void paint_static_text(Canvas& canvas, PixelRect rect, const StaticTextLook& look);

}  // namespace plat::draw::classic
