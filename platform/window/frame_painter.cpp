/*
 * Gathers what the classic look needs to draw a top-level window's frame, from the window, its
 * surface and the desktop's fonts, colours and icons, then hands it over in one call. Nothing is
 * drawn if the window, its surface or the caption font is missing.
 */
#include "platform/window/frame_painter.h"

#include "platform/api/constants.h"
#include "platform/draw/canvas.h"
#include "platform/draw/classic/frame.h"
#include "platform/draw/classic/metrics.h"
#include "platform/window/desktop.h"
#include "platform/window/frame_metrics.h"

namespace plat::window {

namespace classic = draw::classic;

void FramePainter::paint(Desktop& desktop, HWND top_level) {
    Window* top = desktop.window(top_level);
    draw::Surface* surface = desktop.surface_of(top_level);
    if (!top || !surface) {
        return;
    }
    const auto font = desktop.fonts().caption_font();
    if (!font) {
        return;
    }
    // The window's small icon wins, then its big one, then its class's; image() below picks the
    // best size from whichever handle is found.
    HICON icon = top->icon(ICON_SMALL) ? top->icon(ICON_SMALL) : top->icon(ICON_BIG);
    if (!icon) {
        icon = top->window_class().icon;
    }
    const PixelRect whole{0, 0, surface->width, surface->height};
    draw::Canvas canvas(*surface, whole, 0, 0);
    classic::CaptionButton pressed = classic::CaptionButton::None;
    // Any other held code, such as HTMAXBUTTON, leaves `pressed` at None.
    const LRESULT held = desktop.pressed_frame_button_of(top_level);
    if (held == HTCLOSE) {
        pressed = classic::CaptionButton::Close;
    } else if (held == HTMINBUTTON) {
        pressed = classic::CaptionButton::Minimize;
    }
    const classic::FrameLook look{
        *font,
        desktop.colors(),
        top->text(),
        FrameMetrics::frame_style(top->style(), top->ex_style()),
        desktop.active() == top_level ? classic::CaptionActive::Yes : classic::CaptionActive::No,
        desktop.icons().image(icon, classic::metrics().small_icon),
        pressed};
    classic::paint_window_frame(canvas, whole, look);
}

}  // namespace plat::window
