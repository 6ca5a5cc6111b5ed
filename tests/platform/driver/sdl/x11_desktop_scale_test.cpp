// Reading the desktop's scale from the text of the X resources.

#include <gtest/gtest.h>

#include <optional>

#include "platform/driver/sdl/x11/x11_desktop_scale.h"

namespace plat::driver::sdl::test {

namespace {

struct Case {
    const char* resources;
    std::optional<double> scale;
};

TEST(X11DesktopScaleTest, ReadsXftDpiOver96) {
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 2.0},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 1.5},
        {"Xft.dpi: 96", 1.0},           // No final newline, a space for the tab.
        {"Xft.dpi:\t120.0\r\n", 1.25},  // Written with a fraction and a CR.
        {"", std::nullopt},
        {"Xcursor.size:\t48\n", std::nullopt},
        {"Xft.dpix:\t192\n", std::nullopt},  // Another resource whose name starts the same.
        {"Xft.dpi:\t\n", std::nullopt},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpi:\t-96\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale_from_resources(c.resources), c.scale) << c.resources;
    }
}

}  // namespace

}  // namespace plat::driver::sdl::test
