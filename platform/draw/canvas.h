#pragma once

#include <string_view>

#include "platform/draw/font.h"
#include "platform/draw/surface.h"

namespace plat::draw {

// Drawing onto part of a surface. Coordinates are relative to the canvas's origin; every
// operation is clipped to the canvas's clip rectangle and never touches a pixel outside it or
// outside the surface.
class Canvas {
public:
    // `clip` is in surface coordinates; (origin_x, origin_y) is where canvas (0, 0) lies.
    Canvas(Surface& target, PixelRect clip, int origin_x, int origin_y);

    // A canvas for a part of this one: `local` in this canvas's coordinates becomes the new
    // canvas's (0, 0) and its clip, intersected with this one's.
    Canvas sub(PixelRect local) const;

    PixelRect clip() const;  // In this canvas's coordinates.

    void fill(PixelRect rect, Pixel color);
    void frame(PixelRect rect, Pixel color);  // A one-pixel outline inside the rectangle.
    void hline(int x, int y, int length, Pixel color);
    void vline(int x, int y, int length, Pixel color);
    void dotted_frame(PixelRect rect, Pixel color);  // Every other pixel, as a focus rectangle.
    void invert(PixelRect rect);
    void text(const Font& font, int x, int y, std::u32string_view text, Pixel color);
    // Draws an image with its alpha (icons: alpha 0 where the mask is transparent), scaled to
    // `dest` by nearest neighbour when the sizes differ.
    void image(const Surface& image, PixelRect dest);

    Surface& target() const { return *target_; }

private:
    Surface* target_;
    PixelRect clip_;  // Surface coordinates.
    int origin_x_;
    int origin_y_;
};

}  // namespace plat::draw
