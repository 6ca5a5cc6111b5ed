#pragma once

#include <string_view>
#include "platform/draw/classic/colors.h"

#include "platform/draw/canvas.h"

namespace plat::draw::classic {

enum class FrameKind {
    None,   // No border at all (child controls, WS_POPUP alone).
    Thin,   // One black pixel (WS_BORDER without a caption).
    Modal,  // The dialog frame: three pixels of raised edge (DS_MODALFRAME, WS_DLGFRAME).
};

enum class CaptionButton { None, Minimize, Maximize, Close };

// What the window's style asks of its non-client area. Either box shows both buttons; the
// missing one is drawn greyed.
struct FrameStyle {
    FrameKind frame = FrameKind::Modal;
    bool caption = true;        // WS_CAPTION.
    bool system_menu = true;    // WS_SYSMENU: the icon and the close button.
    bool minimize_box = false;  // WS_MINIMIZEBOX.
    bool maximize_box = false;  // WS_MAXIMIZEBOX.
};

// Where each part of the non-client area lies, in window coordinates (0, 0 is the window's
// top-left corner, frame included). Rectangles of absent parts are empty.
struct FrameLayout {
    PixelRect window;    // (0, 0, width, height).
    int frame = 0;       // Border width on each side.
    PixelRect caption;   // The caption bar: icon, title and buttons.
    PixelRect icon;      // The small icon (the system menu's button).
    PixelRect title;     // Where the title is drawn, between icon and buttons.
    PixelRect minimize;  // Caption buttons; empty when the window shows none.
    PixelRect maximize;
    PixelRect close;
    PixelRect client;  // The client area.
};

// `window` gives the window's size (its x and y are ignored).
FrameLayout compute_frame_layout(PixelRect window, const FrameStyle& style);

// The window size that gives a client area of `client` size (inverse of compute_frame_layout).
PixelRect window_rect_for_client(PixelRect client, const FrameStyle& style);

enum class CaptionActive { Yes, No };

struct FrameLook {
    const Font& font;                          // The caption's (bold UI) font.
    const Colors& colors = classic::colors();  // The scheme to draw in.
    std::u32string_view title{};
    FrameStyle style{};
    CaptionActive active = CaptionActive::Yes;
    const Surface* small_icon = nullptr;          // Drawn scaled to the icon box; none: no icon.
    CaptionButton pressed = CaptionButton::None;  // Held down by the mouse.
};

// Paints the frame, caption and caption buttons of a window whose size is `window` (its x and y
// say where the window's top-left corner lies on the canvas). The client area is left untouched.
void paint_window_frame(Canvas& canvas, PixelRect window, const FrameLook& look);

}  // namespace plat::draw::classic
