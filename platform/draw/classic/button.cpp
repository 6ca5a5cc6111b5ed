/*
 * Paints a push button from the outside in, later steps drawing over earlier ones: face, outline,
 * 3D edge, label, focus rectangle. An outline, which a pressed button gets as well as a default
 * one, pushes the edge and the face one line inward. The label is clipped to what remains of the
 * face.
 */
#include "platform/draw/classic/button.h"

#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/edge.h"
#include "platform/draw/classic/label.h"

namespace plat::draw::classic {
namespace {

// The black outline of the default button (and of any pressed button) takes one pixel.
bool has_outline(const ButtonLook& look) {
    return look.is_default == ButtonDefault::Yes || look.press == ButtonPress::Down;
}

}  // namespace

PixelRect button_focus_rect(PixelRect rect, ButtonDefault is_default) {
    // Two edge lines and a one-line gap make 3; the outline adds the fourth.
    return inset(rect, line_width() * (is_default == ButtonDefault::Yes ? 4 : 3));
}

void paint_push_button(Canvas& canvas, PixelRect rect, const ButtonLook& look) {
    const Colors& c = look.colors;
    canvas.fill(rect, c.face);
    PixelRect body = rect;
    if (has_outline(look)) {
        paint_outline(canvas, rect, c.dark_shadow);
        body = inset(rect, line_width());
    }
    if (look.press == ButtonPress::Down) {
        paint_outline(canvas, body, c.shadow);
    } else {
        paint_edge(canvas, body, Edge::Raised, c);
    }

    const PrefixedText text = strip_prefix(look.text, look.prefix);
    const int shift = look.press == ButtonPress::Down ? 1 : 0;
    // Centred on `rect` rather than `body`, so the outline coming or going does not move the text.
    const int x = rect.x + (rect.width - look.font.text_width(text.shown)) / 2 + shift;
    const int y = rect.y + (rect.height - look.font.height()) / 2 + shift;
    const PixelRect face = inset(body, 2 * line_width());
    // The sub-canvas has its origin at the face's corner, so that corner is subtracted from x and
    // y when the label is drawn.
    Canvas inside = canvas.sub(face);
    const int dx = face.x;
    const int dy = face.y;
    if (look.enabled == ButtonEnabled::Yes) {
        draw_label(inside, look.font, x - dx, y - dy, label_of(text), c.button_text);
    } else {
        draw_embossed_label(inside, look.font, x - dx, y - dy, label_of(text), c);
    }

    if (look.focus == ButtonFocus::Yes) {
        // A pressed button has the outline too, so its focus rectangle takes the default button's
        // deeper inset.
        paint_focus_outline(
            canvas,
            button_focus_rect(rect, has_outline(look) ? ButtonDefault::Yes : ButtonDefault::No),
            c.dark_shadow);
    }
}

}  // namespace plat::draw::classic
