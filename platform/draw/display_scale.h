#pragma once

#include <optional>

namespace plat::draw {

// The factor by which the desktop enlarges everything drawn at 96 dots per inch: 1.0 on a plain
// desktop, 2.0 on a doubled one. Inside a ScaleScope (the window core opens one around each
// window's messages and painting) it is that scope's scale, the scale of the window at hand.
// Otherwise it is the desktop's scale, which new windows get: the environment the desktop sets for
// its programs decides first (QUORVANE_SCALE, then GDK_SCALE, then QT_SCALE_FACTOR), then the scale
// the display driver read from the desktop itself (set_desktop_scale), else 1. Clamped to [1, 4];
// invalid values count as unset.
double display_scale();

// The desktop's scale: display_scale() as it is outside every ScaleScope.
double desktop_display_scale();

// Whether the environment fixes the scale (one of the variables above is set and valid): every
// window then keeps the desktop's scale wherever the display shows it.
bool scale_is_fixed();

// ScaleScope's access to the scale in effect: sets it (nothing: none, so the desktop's scale
// counts) and gives the one it replaces.
std::optional<double> exchange_scale_in_effect(std::optional<double> scale);

// The scale the desktop asks for through its own settings (on X11 its Xft.dpi over 96, on Wayland
// the greatest of its outputs' scales). The display driver calls this once, as it starts, before
// any font is opened or metric read; the environment's variables still override it.
void set_desktop_scale(double scale);

// Fixes the desktop's scale whatever the environment and the driver say, so that tests draw at a
// known scale. Fonts already opened keep the scale they were opened at.
void set_display_scale(double scale);

// Forgets the scale fixed so far, as the desktop does when it ends with its display: the next
// reading asks the environment (and the next display's driver) again.
void forget_display_scale();

// `pixels_at_96_dpi` times the display scale, rounded to the nearest pixel.
int scaled(int pixels_at_96_dpi);

}  // namespace plat::draw
