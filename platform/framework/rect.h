#pragma once

// CRect: a RECT with the framework's conveniences.

#include "platform/api/platform.h"

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    operator LPRECT() { return this; }         // NOLINT: the framework's convention.
    operator LPCRECT() const { return this; }  // NOLINT
};
