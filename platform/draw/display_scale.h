#pragma once

namespace plat::draw {

// The factor by which the desktop enlarges everything drawn at 96 dots per inch: 1.0 on a plain
// desktop, 2.0 on a doubled one. Read once from the environment the desktop sets for its
// programs (GDK_SCALE, then QT_SCALE_FACTOR; QUORVANE_SCALE overrides both), clamped to
// [1, 4]; invalid values count as 1.
double display_scale();

// Fixes the scale before any font is opened or metric read (the headless driver uses 1 so that
// its pictures do not depend on the machine). Later calls after fonts exist have no effect on
// fonts already opened.
void set_display_scale(double scale);

// `pixels_at_96_dpi` times the display scale, rounded to the nearest pixel.
int scaled(int pixels_at_96_dpi);

}  // namespace plat::draw
