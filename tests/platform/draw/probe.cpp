/*
 * Counts pixels in a rectangle of a painted surface, so that drawing tests can assert on amounts
 * of ink rather than on exact glyph shapes, and supplies the fonts they draw with. The counters
 * differ in their comparison: exact equality, the largest channel distance, or all three low
 * channels shifted the same way. Linking this code also sets the display scale to 1.0 before the
 * tests run.
 */
#include "tests/platform/draw/probe.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/draw/display_scale.h"

namespace plat::draw::test {
namespace {

// Every test of the drawing layer measures at 96 dpi, whatever scale the machine's desktop
// reports.
class UnscaledEnvironment : public ::testing::Environment {
public:
    void SetUp() override { set_display_scale(1.0); }
};

// Registered during static initialization, before the tests start; googletest takes ownership of
// the environment, so nothing here deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new UnscaledEnvironment);

// The largest difference among the three low bytes; the top byte is not compared. 0xFF102030
// against 0xFF10A030 differs by 0, 128 and 0, which gives 128.
int channel_distance(Pixel a, Pixel b) {
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        most = d > most ? d : most;
    }
    return most;
}

// Pixels of `rect` whose every channel exceeds `than`'s by more than 16 (sign 1) or falls short
// of it by more than 16 (sign -1).
int count_beyond(const Surface& surface, PixelRect rect, Pixel than, int sign) {
    int count = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            bool beyond = true;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int difference = static_cast<int>((surface.at(x, y) >> shift) & 0xFF) -
                                       static_cast<int>((than >> shift) & 0xFF);
                // Multiplying by `sign` lets one comparison serve both directions: with sign -1 a
                // difference of -20 becomes 20 and passes, while -16 becomes 16 and does not.
                beyond = beyond && sign * difference > 16;
            }
            count += beyond ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

int count_color(const Surface& surface, PixelRect rect, Pixel color) {
    int count = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            count += surface.at(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

int count_ink(const Surface& surface, PixelRect rect, Pixel background) {
    int count = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            count += channel_distance(surface.at(x, y), background) > 64 ? 1 : 0;
        }
    }
    return count;
}

int count_lighter(const Surface& surface, PixelRect rect, Pixel than) {
    return count_beyond(surface, rect, than, 1);
}

int count_darker(const Surface& surface, PixelRect rect, Pixel than) {
    return count_beyond(surface, rect, than, -1);
}

const Font& mincho_11() {
    // Opened on the first call and held from then on, so the returned reference outlives the test
    // that asked for it.
    static const auto font = [] {
        FontRequest request;
        request.face = u"ＭＳ Ｐ明朝";
        request.point_size = 11;
        request.charset = 128;
        return FontLibrary::instance().open(request);
    }();
    return *font;
}

const Font& ui_font() {
    return *FontLibrary::instance().ui_font();
}

}  // namespace plat::draw::test
