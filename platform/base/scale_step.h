#pragma once

namespace plat {

// The smallest length in pixels that is a whole number of logical units at `scale`, a scale in
// the 120ths that Wayland's fractional scales are told in (1.5 is 180/120: 3 pixels, 2 logical
// units; 2: 2 pixels, 1 unit; 1.25: 5 pixels, 4 units). A window whose width and height are
// multiples of it is shown by a viewport pixel for pixel, its buffer exactly its logical size
// times the scale. `scale` is taken to the nearest 120th; below 1, or not finite, counts as 1.
int whole_pixel_step(double scale);

// `length` (at least 1) rounded up to a multiple of whole_pixel_step(scale).
int round_up_to_whole_step(int length, double scale);

}  // namespace plat
