/*
 * Hands the icon to the canvas as a square image.
 */
#include "platform/draw/classic/icon.h"

namespace plat::draw::classic {

void paint_icon(Canvas& canvas, int x, int y, int size, const Surface& icon) {
    canvas.image(icon, PixelRect{x, y, size, size});
}

}  // namespace plat::draw::classic
