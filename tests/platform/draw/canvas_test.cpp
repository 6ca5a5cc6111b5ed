/*
 * Draws on small in-memory surfaces through a Canvas and reads the pixels back. A canvas takes its
 * clip rectangle in surface coordinates, plus an origin that the drawing calls are relative to.
 * The plain white backgrounds let a count of one colour show both that the shape was drawn and
 * that nothing spilled beyond it.
 */
#include "platform/draw/canvas.h"

#include <gtest/gtest.h>

#include "tests/platform/draw/probe.h"

namespace plat::draw::test {
namespace {

constexpr Pixel kWhite = 0xFFFFFFFFu;
constexpr Pixel kBlack = 0xFF000000u;
constexpr Pixel kRed = 0xFFFF0000u;

TEST(Canvas, FillStaysInsideClipAndSurface) {
    Surface s(10, 10, kWhite);
    Canvas c(s, PixelRect{2, 2, 4, 4}, 1, 1);
    c.fill(PixelRect{-5, -5, 50, 50}, kRed);
    // The fill reaches past the surface on all four sides, so the 4 by 4 clip is what remains: 16
    // pixels. The same count over the whole surface and over the clip shows that no red lies
    // outside the clip.
    EXPECT_EQ(test::count_color(s, PixelRect{0, 0, 10, 10}, kRed), 16);
    EXPECT_EQ(test::count_color(s, PixelRect{2, 2, 4, 4}, kRed), 16);
}

TEST(Canvas, ClipOutsideTheSurfaceIsCutToIt) {
    Surface s(4, 4, kWhite);
    Canvas c(s, PixelRect{-10, -10, 100, 100}, 0, 0);
    c.fill(PixelRect{-1, -1, 10, 10}, kRed);
    EXPECT_EQ(test::count_color(s, PixelRect{0, 0, 4, 4}, kRed), 16);
    EXPECT_EQ(c.clip().width, 4);
}

TEST(Canvas, SubCanvasMovesOriginAndNarrowsClip) {
    Surface s(20, 20, kWhite);
    Canvas outer(s, PixelRect{0, 0, 10, 10}, 5, 5);   // Canvas (0, 0) is surface (5, 5).
    Canvas inner = outer.sub(PixelRect{2, 2, 8, 8});  // Surface (7, 7) .. (15, 15), clipped to 10.
    inner.fill(PixelRect{0, 0, 100, 100}, kRed);
    EXPECT_EQ(s.at(7, 7), kRed);
    EXPECT_EQ(s.at(9, 9), kRed);
    EXPECT_EQ(s.at(10, 10), kWhite);
    EXPECT_EQ(s.at(6, 6), kWhite);
    // The clip is reported in the canvas's own coordinates: surface columns 7 to 9 become 0 to 2.
    EXPECT_EQ(inner.clip().x, 0);
    EXPECT_EQ(inner.clip().width, 3);
}

TEST(Canvas, FrameAndLinesDrawOnePixelOutlines) {
    Surface s(6, 5, kWhite);
    Canvas c(s, PixelRect{0, 0, 6, 5}, 0, 0);
    c.frame(PixelRect{0, 0, 6, 5}, kBlack);
    // Two full rows of 6, and two columns of 3 because the rows already hold the corners.
    EXPECT_EQ(test::count_color(s, PixelRect{0, 0, 6, 5}, kBlack), 2 * 6 + 2 * 3);
    EXPECT_EQ(s.at(1, 1), kWhite);
    c.hline(1, 2, 4, kRed);
    c.vline(3, 1, 3, kRed);
    // Four pixels across and three down share the crossing at (3, 2): 4 + 3 - 1 = 6.
    EXPECT_EQ(test::count_color(s, PixelRect{1, 1, 4, 3}, kRed), 6);
}

TEST(Canvas, DottedFrameAlternatesAndClosesItsCorners) {
    Surface s(7, 5, kWhite);
    Canvas c(s, PixelRect{0, 0, 7, 5}, 0, 0);
    c.dotted_frame(PixelRect{0, 0, 7, 5}, kBlack);
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(s.at(x, 0), x % 2 == 0 ? kBlack : kWhite) << x;
    }
    EXPECT_EQ(s.at(0, 0), kBlack);
    EXPECT_EQ(s.at(6, 4), kBlack);  // Odd sizes end on a dot at every corner.
    EXPECT_EQ(s.at(0, 1), kWhite);
    EXPECT_EQ(s.at(0, 2), kBlack);
    EXPECT_EQ(s.at(3, 2), kWhite);  // The inside stays untouched.
}

TEST(Canvas, InvertKeepsAlphaAndIsItsOwnInverse) {
    Surface s(2, 1, 0xFF123456u);
    Canvas c(s, PixelRect{0, 0, 2, 1}, 0, 0);
    c.invert(PixelRect{0, 0, 1, 1});
    // The colour bytes become 255 minus themselves, such as 0x12 to 0xED, while alpha stays 0xFF.
    EXPECT_EQ(s.at(0, 0), 0xFFEDCBA9u);
    EXPECT_EQ(s.at(1, 0), 0xFF123456u);
    c.invert(PixelRect{0, 0, 1, 1});
    EXPECT_EQ(s.at(0, 0), 0xFF123456u);
}

TEST(Canvas, ImageBlendsThroughAlphaAndScalesByNearestNeighbour) {
    Surface icon(2, 2, 0);
    icon.at(0, 0) = kRed;         // Opaque.
    icon.at(1, 0) = 0x80000000u;  // Half-transparent black.
    // (0, 1) and (1, 1) stay fully transparent: the mask.
    Surface s(4, 4, kWhite);
    Canvas c(s, PixelRect{0, 0, 4, 4}, 0, 0);
    c.image(icon, PixelRect{0, 0, 4, 4});
    EXPECT_EQ(s.at(0, 0), kRed);
    EXPECT_EQ(s.at(1, 1), kRed);
    // Source column 1 fills columns 2 and 3. Black at alpha 128 leaves 127/255 of the white, which
    // is 0x7F.
    EXPECT_EQ(s.at(3, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(s.at(0, 3), kWhite);
    EXPECT_EQ(s.at(3, 3), kWhite);
}

TEST(Canvas, TextIsClippedToTheCanvas) {
    Surface s(60, 30, kWhite);
    Canvas c(s, PixelRect{0, 0, 20, 30}, 0, 0);
    // Seven full-width characters need more than the 18 columns left in the clip, so unclipped
    // text would mark column 20 and beyond.
    c.text(test::ui_font(), 2, 2, U"電気代金の計算", kBlack);
    EXPECT_GT(test::count_ink(s, PixelRect{0, 0, 20, 30}, kWhite), 10);
    EXPECT_EQ(test::count_ink(s, PixelRect{20, 0, 40, 30}, kWhite), 0);
}

}  // namespace
}  // namespace plat::draw::test
