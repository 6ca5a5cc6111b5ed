// The X settings property as a settings manager writes it, and as a hostile or broken one might:
// parsed in both byte orders, each type of setting, and refused without reading past the bytes
// when it is malformed.
#include "platform/driver/sdl/x11/xsettings.h"
#include "tests/platform/driver/sdl/xsettings_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace plat::driver::sdl::test {
namespace {

// Holds all three setting types the writer can produce, 176 bytes in total. The -1 checks that
// integers come back signed, and the four colour channels differ from one another, so a reader
// that swapped two of them would fail the comparison. The colour comes last and has no padding, so
// the final byte belongs to a value and losing even that one must be refused.
std::vector<std::uint8_t> gnome_like(bool big_endian) {
    return PropertyWriter(big_endian)
        .string("Net/ThemeName", "HighContrast")
        .integer("Gtk/CursorThemeSize", 48)
        .string("Gtk/CursorThemeName", "Adwaita")
        .integer("Xft/DPI", -1)
        .color("Gtk/ColorThing", {1, 0x2233, 0xFFFF, 0x8000})
        .finish();
}

TEST(XSettingsTest, ReadsEachTypeInBothByteOrders) {
    for (const bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian ? "most significant byte first" : "least significant first");
        const auto parsed = XSettings::parse(gnome_like(big_endian));
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        const XSettings& settings = parsed.value();
        EXPECT_EQ(*settings.find("Net/ThemeName"), XSettingValue(std::string("HighContrast")));
        EXPECT_EQ(*settings.find("Gtk/CursorThemeSize"), XSettingValue(std::int32_t{48}));
        EXPECT_EQ(*settings.find("Xft/DPI"), XSettingValue(std::int32_t{-1}));
        EXPECT_EQ(*settings.find("Gtk/ColorThing"),
                  XSettingValue(XSettingsColor{1, 0x2233, 0xFFFF, 0x8000}));
        EXPECT_EQ(settings.find("Gtk/Missing"), nullptr);

        // The same parse seen as desktop settings: the theme name HighContrast turns into a
        // contrast value, while 48 and Adwaita carry over as they are.
        const DesktopSettings desktop = settings.over(DesktopSettings{});
        EXPECT_EQ(desktop.contrast, Contrast::HighLight);
        EXPECT_EQ(desktop.cursor_size, 48);
        EXPECT_EQ(desktop.cursor_theme, "Adwaita");
    }
}

TEST(XSettingsTest, ThemeAndCursorSettingsMapToTheDesktopSettings) {
    // The values that over() starts from. A row below that expects HighLight, 32 or "own"
    // therefore shows that the property left that field alone.
    DesktopSettings own;
    own.contrast = Contrast::HighLight;
    own.cursor_size = 32;
    own.cursor_theme = "own";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> property;
        Contrast contrast;
        int cursor_size;
        std::string cursor_theme;
    };
    // Each row ends with the contrast, cursor size and cursor theme expected after the overlay.
    // Being ignored and being emptied are different results: a cursor theme of the wrong type
    // keeps "own", while one that names a path replaces it with an empty string. Likewise a size
    // of 0 keeps 32, but 100000 does take effect, cut down to the maximum.
    const Case cases[] = {
        {"the inverse theme is the dark high contrast",
         PropertyWriter(false).string("Net/ThemeName", "HighContrastInverse").finish(),
         Contrast::HighDark, 32, "own"},
        {"any other theme is the normal contrast",
         PropertyWriter(false).string("Net/ThemeName", "Adwaita").finish(), Contrast::Normal, 32,
         "own"},
        {"no settings leave everything", PropertyWriter(false).finish(), Contrast::HighLight, 32,
         "own"},
        {"a size of 0 is the default size",
         PropertyWriter(false).integer("Gtk/CursorThemeSize", 0).finish(), Contrast::HighLight, 32,
         "own"},
        {"a huge size is brought into range",
         PropertyWriter(false).integer("Gtk/CursorThemeSize", 100000).finish(), Contrast::HighLight,
         DesktopSettings::kMaxCursorSize, "own"},
        {"values of the wrong type are ignored",
         PropertyWriter(true)
             .integer("Net/ThemeName", 1)
             .string("Gtk/CursorThemeSize", "64")
             .integer("Gtk/CursorThemeName", 2)
             .finish(),
         Contrast::HighLight, 32, "own"},
        {"a theme that names a path counts as none",
         PropertyWriter(false).string("Gtk/CursorThemeName", "../../etc").finish(),
         Contrast::HighLight, 32, ""},
        {"the last of a name given twice counts",
         PropertyWriter(true)
             .integer("Gtk/CursorThemeSize", 40)
             .integer("Gtk/CursorThemeSize", 64)
             .finish(),
         Contrast::HighLight, 64, "own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = XSettings::parse(c.property);
        // A failed ASSERT leaves the whole test, so value() is not reached without a result, and
        // the rows after a failing one do not run.
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        const DesktopSettings got = parsed.value().over(own);
        EXPECT_EQ(got.contrast, c.contrast);
        EXPECT_EQ(got.cursor_size, c.cursor_size);
        EXPECT_EQ(got.cursor_theme, c.cursor_theme);
    }
}

// Copies the bytes to a buffer of exactly their size, so that a read past them is a read past the
// allocation (which the address sanitizer reports).
bool parses(const std::vector<std::uint8_t>& bytes) {
    // A vector shortened with resize() keeps its old capacity, so without this copy a read past
    // the end could land in memory that is still allocated and go unnoticed.
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    return XSettings::parse(exact).ok();
}

TEST(XSettingsTest, MalformedPropertiesAreRefusedWithoutReadingPastThem) {
    const std::vector<std::uint8_t> valid = gnome_like(false);
    // The uncut sample has to parse first; otherwise the refusals below would prove nothing about
    // the cuts.
    ASSERT_TRUE(parses(valid));

    // Every truncation of a valid property.
    for (std::size_t size = 0; size < valid.size(); ++size) {
        // Sizes run from 0 to 175. The header still claims five settings after a cut, so no
        // shorter prefix is a complete property.
        SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
        EXPECT_FALSE(parses(std::vector<std::uint8_t>(valid.begin(), valid.begin() + size)));
    }

    struct Case {
        const char* what;
        std::vector<std::uint8_t> property;
    };
    // Each case has one thing wrong with an otherwise well-formed property. The lambdas are called
    // on the spot, because patching bytes takes statements in the middle of an initialiser.
    std::vector<Case> cases = {
        {"an unknown byte order",
         [] {
             auto p = PropertyWriter(false).integer("A", 1).finish();
             // Byte 0 gives the byte order, and the writer only puts 0 or 1 there.
             p[0] = 'l';
             return p;
         }()},
        {"more settings claimed than there are", PropertyWriter(false).integer("A", 1).finish(2)},
        {"the greatest count with no settings", PropertyWriter(true).finish(0xFFFFFFFF)},
        {"an unknown type",
         [] {
             auto p = PropertyWriter(false).integer("A", 1).finish();
             // The header takes 12 bytes, so byte 12 is the first setting's type. The writer uses
             // 0, 1 and 2, which makes 3 the first value without a meaning here.
             p[12] = 3;
             return p;
         }()},
        {"a name longer than the property",
         [] {
             auto p = PropertyWriter(false).integer("A", 1).finish();
             // Bytes 14 and 15 are the name length. Setting both claims 65535 bytes in either byte
             // order, in a property of 28.
             p[14] = 0xFF;
             p[15] = 0xFF;
             return p;
         }()},
        {"a string longer than the property",
         [] {
             PropertyWriter w(true);
             w.string("S", "text");
             auto p = w.finish();
             // The value's length sits after type, pad, name length, name and its padding, serial.
             for (int i = 0; i < 4; ++i) {
                 // Bytes 24 to 27 now claim 0xFFFFFFFF characters. A reader that rounded this up
                 // to a multiple of four in 32 bits would get 0 and take the string for an empty
                 // one.
                 p[12 + 4 + 4 + 4 + i] = 0xFF;
             }
             return p;
         }()},
        {"a string whose padding is missing",
         [] {
             auto p = PropertyWriter(false).string("S", "abcde").finish();
             // Five characters need three bytes of padding, and exactly those are removed: the
             // text is whole, yet the property must be refused.
             p.resize(p.size() - 3);
             return p;
         }()},
        {"a colour cut short",
         [] {
             auto p = PropertyWriter(false).color("C", {1, 2, 3, 4}).finish();
             // A colour is four 16-bit channels, so this drops the whole of the last one, alpha.
             p.resize(p.size() - 2);
             return p;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(parses(c.property));
    }
}

}  // namespace
}  // namespace plat::driver::sdl::test
