#pragma once

#include "platform/api/types.h"

namespace plat::window {

class Desktop;

// What the window core does when the display shows a top-level window at another scale, as a
// desktop that is aware of each monitor's scale does. The window and its children take the new
// scale; the window hears of it through WM_DPICHANGED (wparam: the new dots per inch, 96 times
// the scale, in both words; lparam: a RECT* with the window rectangle suggested at the new
// scale: the window's rectangle scaled as a whole, its top-left corner kept), whose default
// processing takes the suggested rectangle (a dialog lays itself out anew); then the whole
// window is drawn again and presented at its new pixel size.
class ScaleChange {
public:
    // Does nothing for a child, a stale handle or an unchanged scale. `scale` is clamped to
    // [1, 4]. The suggested size starts from the window's ScaleOrigin, so a window taken through
    // several scales and back gets back its size exactly.
    static void apply(Desktop& desktop, HWND top_level, double scale);
};

}  // namespace plat::window
