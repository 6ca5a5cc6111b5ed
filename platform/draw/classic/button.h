#pragma once

#include <string_view>
#include "platform/draw/classic/colors.h"

#include "platform/draw/canvas.h"
#include "platform/draw/classic/prefix_text.h"

namespace plat::draw::classic {

enum class ButtonPress { Up, Down };
enum class ButtonDefault { No, Yes };  // The dialog's default button: a black outline.
enum class ButtonFocus { No, Yes };    // The dotted focus rectangle inside the face.
enum class ButtonEnabled { Yes, No };  // Disabled: embossed grey text.

struct ButtonLook {
    const Font& font;
    const Colors& colors = classic::colors();  // The scheme to draw in.
    std::u32string_view text{};
    ButtonPress press = ButtonPress::Up;
    ButtonDefault is_default = ButtonDefault::No;
    ButtonFocus focus = ButtonFocus::No;
    ButtonEnabled enabled = ButtonEnabled::Yes;
    PrefixMode prefix = PrefixMode::Underline;
};

// Paints a push button filling `rect` (canvas coordinates): face, 3D edges (a one-pixel black
// outline around them when default), the centred text (one pixel right and down when pressed),
// and the focus rectangle. Touches every pixel of `rect` and none outside it.
void paint_push_button(Canvas& canvas, PixelRect rect, const ButtonLook& look);

// The focus rectangle of a button of this size: inside the edges, with a one-pixel gap.
PixelRect button_focus_rect(PixelRect rect, ButtonDefault is_default);

}  // namespace plat::draw::classic
