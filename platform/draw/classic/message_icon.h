#pragma once

#include "platform/draw/canvas.h"

namespace plat::draw::classic {

enum class MessageIcon { None, Error, Question, Warning, Information };

// Draws the icon with its top-left corner at (x, y), `size` pixels square (the standard icon
// size). Nothing is drawn for None.
void paint_message_icon(Canvas& canvas, int x, int y, int size, MessageIcon icon);

// The icon as an image with alpha (transparent outside the shape), for window icons.
Surface message_icon_image(MessageIcon icon, int size);

}  // namespace plat::draw::classic
