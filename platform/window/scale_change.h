#pragma once

#include "platform/api/types.h"
#include "platform/base/pixel_rect.h"

namespace plat::window {

class Desktop;
class Window;

// What the window core does when the display shows a top-level window at another scale, as a
// desktop that is aware of each monitor's scale does. The window and its children take the new
// scale; the window hears of it through WM_DPICHANGED (wparam: the new dots per inch, 96 times
// the scale, in both words; lparam: a RECT* with the window rectangle suggested at the new
// scale), whose default processing takes the suggested rectangle (a dialog lays itself out
// anew); then the whole window is drawn again and presented at its new pixel size.
class ScaleChange {
public:
    // Does nothing for a child, a stale handle or an unchanged scale. `scale` is clamped to
    // [1, 4].
    static void apply(Desktop& desktop, HWND top_level, double scale);

    // `rect`, recorded at `from` on the window's ScaleOrigin unless the origin there still holds
    // (the window stands where the last change of scale put it), scaled to `to`: a window
    // taken through several scales and back gets back its rectangle exactly.
    static PixelRect rescaled(Window& window, PixelRect rect, double from, double to);
};

}  // namespace plat::window
