/*
 * Renders the message box icons from formulas instead of stored bitmaps. shape_of picks a function
 * that colours points of the grid, message_icon_image runs sample_pixel over the pixels with it,
 * and paint_message_icon passes the result to paint_icon. Nothing is cached: a 32-pixel icon takes
 * 1024 x 16 shape calls each time it is painted.
 */
#include "platform/draw/classic/message_icon.h"

#include <cmath>
#include <optional>

#include "platform/draw/classic/icon.h"

namespace plat::draw::classic {
namespace {

// The icons are described as layered shapes on a 32 x 32 grid and sampled four by four per
// pixel, so that they come out smooth at any size. Each function gives the colour at a point of
// the grid, or nothing where the icon is transparent.
using Shape = std::optional<Pixel> (*)(double x, double y);

// Shape colours are opaque; sample_pixel ignores their alpha and derives its own from coverage.
constexpr Pixel kBlack = 0xFF000000u;
constexpr Pixel kWhite = 0xFFFFFFFFu;
constexpr Pixel kRed = 0xFFFF0000u;
constexpr Pixel kDarkRed = 0xFF800000u;
constexpr Pixel kYellow = 0xFFFFFF00u;
constexpr Pixel kBlue = 0xFF0000C0u;

// Squared distances against squared radii: every pixel takes 16 samples, and none needs a
// square root.
constexpr double squared(double v) {
    return v * v;
}

double distance2(double x, double y, double cx, double cy) {
    return squared(x - cx) + squared(y - cy);
}

// The right and bottom sides are excluded, so boxes that touch share no point.
bool in_box(double x, double y, double left, double top, double right, double bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// A red disc with a darker rim from radius 14 to 15.5. The cross is the two diagonal bands around
// u = v and u = -v, cut to a square of 7 units each way from the centre: (20, 20) gives u = v = 4
// and is white.
std::optional<Pixel> error_shape(double x, double y) {
    const double r2 = distance2(x, y, 16, 16);
    if (r2 >= squared(15.5)) {
        return std::nullopt;
    }
    const double u = x - 16;
    const double v = y - 16;
    const bool cross =
        std::abs(u) < 7 && std::abs(v) < 7 && (std::abs(u - v) < 2.6 || std::abs(u + v) < 2.6);
    if (cross) {
        return kWhite;
    }
    return r2 >= squared(14) ? kDarkRed : kRed;
}

std::optional<Pixel> warning_shape(double x, double y) {
    // Half the triangle's width at this height: 0 at the apex, y = 1.5, and 15 at y = 30.
    const double half = (y - 1.5) * 15.0 / 28.5;
    if (y < 1.5 || y >= 30.5 || std::abs(x - 16) > half) {
        return std::nullopt;
    }
    // The slanted border is 1.6 units wide measured along the row. Near the apex, where half is
    // below 1.6, the whole row is black.
    const bool edge = y >= 29 || std::abs(x - 16) > half - 1.6;
    const bool mark = in_box(x, y, 14.5, 10, 17.5, 22) || distance2(x, y, 16, 25.5) < squared(1.9);
    return edge || mark ? kBlack : kYellow;
}

// The white disc with a black rim that the information and question icons share.
std::optional<Pixel> balloon(double x, double y) {
    const double r2 = distance2(x, y, 16, 16);
    if (r2 >= squared(15.5)) {
        return std::nullopt;
    }
    return r2 >= squared(14.3) ? kBlack : kWhite;
}

std::optional<Pixel> information_shape(double x, double y) {
    const bool mark = distance2(x, y, 16, 8.5) < squared(2.4) || in_box(x, y, 14, 13, 18, 25) ||
                      in_box(x, y, 12, 13, 18, 15) || in_box(x, y, 12, 23, 20, 25);
    const auto base = balloon(x, y);
    // The mark shows only where the disc exists; elsewhere the disc's own result, colour or
    // nothing, passes through.
    return base && mark ? kBlue : base;
}

std::optional<Pixel> question_shape(double x, double y) {
    const double r2 = distance2(x, y, 16, 11);
    // The hook is a ring around (16, 11): its upper half, continued on the right side down to y =
    // 15, where the boxes below take over and lead to the stem.
    const bool arc = r2 >= squared(3.5) && r2 < squared(7) && (y <= 11 || (x >= 16 && y < 15));
    const bool mark = arc || in_box(x, y, 14, 15, 21, 18) || in_box(x, y, 14, 15, 18, 21) ||
                      distance2(x, y, 16, 25) < squared(2.1);
    const auto base = balloon(x, y);
    return base && mark ? kBlue : base;
}

Shape shape_of(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::None:
            return nullptr;
        case MessageIcon::Error:
            return error_shape;
        case MessageIcon::Warning:
            return warning_shape;
        case MessageIcon::Information:
            return information_shape;
        case MessageIcon::Question:
            return question_shape;
    }
    // Reached only by a value outside the enumeration, which is treated like None.
    return nullptr;
}

// Averages the samples of one pixel: colours weighted by coverage, alpha by coverage.
Pixel sample_pixel(Shape shape, int px, int py, double cell) {
    constexpr int kSamples = 4;
    unsigned sums[3] = {0, 0, 0};
    unsigned covered = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            // Samples lie at the centres of a 4 x 4 division of the pixel: at size 32, pixel 0 is
            // sampled at 0.125, 0.375, 0.625 and 0.875.
            const double x = (px + (sx + 0.5) / kSamples) * cell;
            const double y = (py + (sy + 0.5) / kSamples) * cell;
            if (const auto color = shape(x, y)) {
                ++covered;
                sums[0] += (*color >> 16) & 0xFFu;
                sums[1] += (*color >> 8) & 0xFFu;
                sums[2] += *color & 0xFFu;
            }
        }
    }
    if (covered == 0) {
        return 0;
    }
    // Colour is divided by the covered samples, not by 16, so edges fade without darkening: 8 red
    // samples give full red at alpha 127. The return above keeps covered from being a zero
    // divisor.
    const unsigned alpha = covered * 255 / (kSamples * kSamples);
    return (alpha << 24) | ((sums[0] / covered) << 16) | ((sums[1] / covered) << 8) |
           (sums[2] / covered);
}

}  // namespace

Surface message_icon_image(MessageIcon icon, int size) {
    Surface image(size, size, 0);
    const Shape shape = shape_of(icon);
    // Checked before the division by size below; None yields a fully transparent image.
    if (shape == nullptr || size <= 0) {
        return image;
    }
    const double cell = 32.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.at(x, y) = sample_pixel(shape, x, y, cell);
        }
    }
    return image;
}

void paint_message_icon(Canvas& canvas, int x, int y, int size, MessageIcon icon) {
    if (icon == MessageIcon::None) {
        return;
    }
    paint_icon(canvas, x, y, size, message_icon_image(icon, size));
}

}  // namespace plat::draw::classic
