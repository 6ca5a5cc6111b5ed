#include "platform/driver/wayland/surface_scale.h"

#include <gtest/gtest.h>

namespace plat::driver::wayland::test {
namespace {

using Method = SurfaceScale::Method;
constexpr auto kOffered = SurfaceScale::Viewporter::Offered;
constexpr auto kAbsent = SurfaceScale::Viewporter::Absent;
constexpr auto kAlways = SurfaceScale::Viewporter::Always;

struct ScaleCase {
    const char* what;
    double scale;
    SurfaceScale::Viewporter viewporter;
    int pixels;  // An image's width.
    Method method;
    int logical;  // Its width in logical units.
    int buffer;   // The buffer's width.
};

class SurfaceScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SurfaceScaleTest, SizesTheBufferAndTheLogicalWindow) {
    const ScaleCase& c = GetParam();
    const SurfaceScale scale(c.scale, c.viewporter);
    EXPECT_EQ(scale.method(), c.method);
    EXPECT_EQ(scale.logical_length(c.pixels), c.logical);
    EXPECT_EQ(scale.buffer_length(c.pixels), c.buffer);
    // The buffer always holds the whole image.
    EXPECT_GE(scale.buffer_length(c.pixels), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, SurfaceScaleTest,
    ::testing::Values(
        ScaleCase{"One", 1.0, kOffered, 301, Method::BufferScale, 301, 301},
        ScaleCase{"TwoEven", 2.0, kOffered, 300, Method::BufferScale, 150, 300},
        // An odd width at scale 2 is padded to the next even width.
        ScaleCase{"TwoOdd", 2.0, kAbsent, 301, Method::BufferScale, 151, 302},
        ScaleCase{"ThreeOdd", 3.0, kAbsent, 301, Method::BufferScale, 101, 303},
        ScaleCase{"OneAndAQuarter", 1.25, kOffered, 301, Method::Viewport, 241, 301},
        ScaleCase{"OneAndAHalf", 1.5, kOffered, 300, Method::Viewport, 200, 300},
        ScaleCase{"OneAndAHalfOdd", 1.5, kOffered, 301, Method::Viewport, 201, 301},
        ScaleCase{"OneAndThreeQuarters", 1.75, kOffered, 301, Method::Viewport, 172, 301},
        // Without a viewport a fractional scale cannot be told: the image is shown as it is.
        ScaleCase{"OneAndAHalfWithoutViewport", 1.5, kAbsent, 301, Method::BufferScale, 301, 301},
        // With fractional scales offered, whole scales go through the viewport too, unpadded.
        ScaleCase{"TwoOddAlways", 2.0, kAlways, 301, Method::Viewport, 151, 301},
        ScaleCase{"OneAndAHalfAlways", 1.5, kAlways, 301, Method::Viewport, 201, 301},
        ScaleCase{"TinyImage", 2.0, kOffered, 1, Method::BufferScale, 1, 2},
        ScaleCase{"EmptyImage", 1.5, kOffered, 0, Method::Viewport, 1, 1},
        ScaleCase{"BelowOneIsOne", 0.5, kOffered, 301, Method::BufferScale, 301, 301},
        ScaleCase{"AboveFourIsFour", 9.0, kOffered, 400, Method::BufferScale, 100, 400}),
    [](const auto& case_info) { return std::string(case_info.param.what); });

// The step that window sizes are rounded up to, and that every size rounded so is shown exactly:
// its buffer is its logical size times the scale, to the pixel, and no padding.
TEST(SurfaceScaleStepTest, SizesOfWholeStepsAreShownExactly) {
    const struct {
        double scale;
        SurfaceScale::Viewporter viewporter;
        int step;
    } cases[] = {{1.0, kAlways, 1},         {1.25, kAlways, 5}, {1.5, kAlways, 3},
                 {1.75, kAlways, 7},        {2.0, kAlways, 2},  {2.5, kAlways, 5},
                 {160.0 / 120, kAlways, 4}, {2.0, kAbsent, 2},  {3.0, kOffered, 3},
                 {1.5, kOffered, 3},        {1.5, kAbsent, 1},  {1.0, kOffered, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const SurfaceScale scale(c.scale, c.viewporter);
        EXPECT_EQ(scale.size_step(), c.step);
        const double factor =
            scale.method() == Method::Viewport ? scale.scale() : scale.buffer_scale();
        for (int pixels = 1; pixels <= 64; ++pixels) {
            const int rounded = (pixels + c.step - 1) / c.step * c.step;
            const int logical = scale.logical_length(rounded);
            EXPECT_EQ(scale.buffer_length(rounded), rounded);
            EXPECT_DOUBLE_EQ(logical * factor, rounded)
                << rounded << " pixels shown as " << logical << " logical units";
        }
    }
}

TEST(SurfaceScalePointerTest, LogicalPositionsLandOnThePixelTheyCover) {
    const SurfaceScale half(1.5, kOffered);
    EXPECT_EQ(half.to_pixels(0.0), 0);
    EXPECT_EQ(half.to_pixels(0.66), 0);
    EXPECT_EQ(half.to_pixels(0.67), 1);
    EXPECT_EQ(half.to_pixels(10.0), 15);
    EXPECT_EQ(half.to_pixels(-0.5), -1);  // Left of the window (a grab): still outside.
    EXPECT_EQ(half.to_logical(15), 10);
    const SurfaceScale two(2.0, kAbsent);
    EXPECT_EQ(two.to_pixels(10.75), 21);
    EXPECT_EQ(two.to_logical(21), 11);
}

}  // namespace
}  // namespace plat::driver::wayland::test
