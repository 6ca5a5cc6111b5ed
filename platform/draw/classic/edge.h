#pragma once

#include "platform/draw/canvas.h"
#include "platform/draw/classic/colors.h"

namespace plat::draw::classic {

// The two-pixel 3D borders of the classic look.
enum class Edge {
    Raised,       // Button at rest: white/light outside top-left, black/grey bottom-right.
    Sunken,       // Edit field (client edge): grey/black top-left, white/light bottom-right.
    Pressed,      // Push button held down: a black outline inside which a grey one.
    WindowFrame,  // Outer edge of a window frame: light/white top-left, grey/black bottom-right.
};

// Draws `kind` inside `rect` (two lines on each side) in `colors` and leaves the inside untouched.
void paint_edge(Canvas& canvas, PixelRect rect, Edge kind, const Colors& colors);

// The width of the look's thin lines (edges, outlines, focus rectangles): one pixel at 96 dpi,
// scaled with the display and never less than one.
int line_width();

// An outline of `line_width()` inside `rect`, solid or dotted (a focus rectangle).
void paint_outline(Canvas& canvas, PixelRect rect, Pixel color);
void paint_focus_outline(Canvas& canvas, PixelRect rect, Pixel color);

// `rect` shrunk by `by` pixels on every side; never negative in size.
PixelRect inset(PixelRect rect, int by);

}  // namespace plat::draw::classic
