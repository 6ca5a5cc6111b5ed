#pragma once

#include "platform/api/types.h"
#include "platform/base/pixel_rect.h"

namespace plat::window {

class Desktop;

// A dialog's default answer to WM_DPICHANGED: its layout at the scale now in effect. A dialog that
// a template sized, and that has kept that size, takes the template's size at the new scale, so
// that it is the very size a dialog made afresh at that scale has (its layout does not scale
// linearly: fonts are whole pixels); any other dialog takes the suggested rectangle, and so
// keeps its size to the eye. Either way the suggested top-left corner stays. The dialog font is
// opened anew at the new scale, which gives new dialog base units; every item the template made is
// placed at its dialog-unit rectangle in them, so that a dialog taken to another scale and back has
// its very first layout again. An item that the program moved or sized since, and any other child
// (a message box's), is scaled by the change of the base units instead. Children with the dialog's
// font get the new one.
//
// A change of the desktop's text size lays the dialog out the same way at the scale in effect
// (apply_text_size); the dialog then keeps its top-left corner, and takes its template's size in
// the new base units, or, sized by the program, grows or shrinks its client area by the change of
// the base units, frame kept.
class DialogRelayout {
public:
    static void apply(Desktop& desktop, HWND dialog, const PixelRect& suggested);
    static void apply_text_size(Desktop& desktop, HWND dialog);
};

}  // namespace plat::window
