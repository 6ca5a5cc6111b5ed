#pragma once

#include "platform/draw/font.h"
#include "platform/draw/surface.h"

namespace plat::draw::test {

// Pixels of `color` inside `rect` of the surface.
int count_color(const Surface& surface, PixelRect rect, Pixel color);

// Pixels inside `rect` that are neither `background` nor a blend close to it: what was drawn.
int count_ink(const Surface& surface, PixelRect rect, Pixel background);

// Pixels inside `rect` lighter than `than` in every channel by more than 16: the white of
// embossed (greyed) text on the face.
int count_lighter(const Surface& surface, PixelRect rect, Pixel than);

// Pixels inside `rect` darker than `than` in every channel by more than 16.
int count_darker(const Surface& surface, PixelRect rect, Pixel than);

// Fonts the painter tests draw with: the dialog faces at their template sizes.
const Font& mincho_11();
const Font& ui_font();

}  // namespace plat::draw::test
