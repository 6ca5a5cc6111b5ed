#include <gtest/gtest.h>

#include "platform/api/constants.h"
#include "platform/draw/classic/colors.h"
#include "platform/window/system_colors.h"

namespace plat::window::test {
namespace {

namespace classic = draw::classic;

// GetSysColor's indexes read the scheme in effect, never the classic look's constants; an index
// the look does not define is black.
TEST(SystemColorsTest, IndexesReadTheSchemeTheyAreGiven) {
    const classic::Colors& dark = classic::colors(classic::Scheme::HighContrastDark);
    EXPECT_EQ(system_pixel(dark, COLOR_BTNFACE), dark.face);
    EXPECT_EQ(system_pixel(dark, COLOR_GRAYTEXT), dark.gray_text);
    EXPECT_EQ(system_pixel(classic::colors(), COLOR_BTNFACE), 0xFFC0C0C0u);
    EXPECT_EQ(system_pixel(dark, 9999), 0xFF000000u);
}

}  // namespace
}  // namespace plat::window::test
