#pragma once

#include "platform/api/types.h"

namespace plat::window {

class Desktop;

// Draws a top-level window's frame and caption (border, caption bar in the active or inactive
// colours, small icon, title, minimise, greyed maximise and close buttons) onto its image, outside
// the client area. The default processing of WM_NCPAINT calls it.
class FramePainter {
public:
    static void paint(Desktop& desktop, HWND top_level);
};

}  // namespace plat::window
