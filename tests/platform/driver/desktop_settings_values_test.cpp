// The desktop's settings as a value (normalized) and as the desktop portal's keys make them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/driver/desktop/portal_values.h"
#include "platform/driver/desktop_settings.h"

namespace plat::driver::desktop::test {
namespace {

// Numbers outside their range move to the nearer limit, while a theme name that is not acceptable
// is dropped altogether and becomes empty.
TEST(DesktopSettingsTest, NormalizedBringsEveryValueIntoItsRange) {
    const DesktopSettings wild =
        normalized({.text_scale = 40.0, .cursor_size = 0, .cursor_theme = "../../etc/icons"});
    EXPECT_EQ(wild.text_scale, DesktopSettings::kMaxTextScale);
    EXPECT_EQ(wild.cursor_size, DesktopSettings::kMinCursorSize);
    EXPECT_EQ(wild.cursor_theme, "");
    // NaN compares false with both limits, so a plain clamp would let it through; it has to become
    // 1.0 instead.
    EXPECT_EQ(normalized({.text_scale = std::nan("")}).text_scale, 1.0);
    EXPECT_EQ(normalized({.text_scale = 0.1, .cursor_size = 9999}).text_scale,
              DesktopSettings::kMinTextScale);
    EXPECT_EQ(normalized({.cursor_size = 9999}).cursor_size, DesktopSettings::kMaxCursorSize);
    // A leading dot, a path and a name of 300 characters are all refused; a plain name passes
    // unchanged.
    EXPECT_EQ(normalized({.cursor_theme = ".hidden"}).cursor_theme, "");
    EXPECT_EQ(normalized({.cursor_theme = "Adwaita"}).cursor_theme, "Adwaita");
    EXPECT_EQ(normalized({.cursor_theme = std::string(300, 'a')}).cursor_theme, "");
    // Each contrast has to survive the way to its name and back, and a name that belongs to none
    // gives no value.
    for (const Contrast contrast : {Contrast::Normal, Contrast::HighLight, Contrast::HighDark}) {
        EXPECT_EQ(contrast_from_name(contrast_name(contrast)), contrast);
    }
    EXPECT_EQ(contrast_from_name("loud"), std::nullopt);
}

// One published setting, in the form PortalValues::take receives it.
struct Key {
    const char* name_space;
    const char* key;
    // The type held counts as much as the number: a text-scaling-factor of double 1.5 is taken, an
    // int32 2 is ignored. That is why the rows spell out std::int32_t, std::uint32_t and
    // std::string.
    PortalValue value;
};

// One scenario: the keys are taken in the order listed, so a later entry for the same key replaces
// the earlier one. An `expected` of {} means the default settings.
struct Case {
    const char* what;
    std::vector<Key> keys;
    DesktopSettings expected;
};

// Contrast comes from several keys together. High contrast alone gives HighLight, and a colour
// scheme of 1 beside it turns that into HighDark, yet the same scheme alone leaves the default.
// KDE's cursor size arrives as text, so "36" has to be read as 36, while GNOME's has to be an
// int32.
TEST(PortalValuesTest, TheDesktopsKeysMakeTheSettings) {
    const std::vector<Case> cases = {
        {"nothing published", {}, {}},
        {"GNOME's high contrast",
         {{"org.gnome.desktop.a11y.interface", "high-contrast", true}},
         {.contrast = Contrast::HighLight}},
        {"GNOME's high contrast with a dark colour scheme",
         {{"org.gnome.desktop.a11y.interface", "high-contrast", true},
          {"org.freedesktop.appearance", "color-scheme", std::uint32_t{1}}},
         {.contrast = Contrast::HighDark}},
        {"a dark colour scheme alone is no high contrast",
         {{"org.freedesktop.appearance", "color-scheme", std::uint32_t{1}}},
         {}},
        {"the portal's higher contrast",
         {{"org.freedesktop.appearance", "contrast", std::uint32_t{1}}},
         {.contrast = Contrast::HighLight}},
        {"an unknown contrast level is none",
         {{"org.freedesktop.appearance", "contrast", std::uint32_t{7}}},
         {}},
        {"the inverse high-contrast theme",
         {{"org.gnome.desktop.interface", "gtk-theme", std::string("HighContrastInverse")}},
         {.contrast = Contrast::HighDark}},
        {"the high-contrast theme",
         {{"org.gnome.desktop.interface", "gtk-theme", std::string("HighContrast")}},
         {.contrast = Contrast::HighLight}},
        {"text, cursor size and theme",
         {{"org.gnome.desktop.interface", "text-scaling-factor", 1.5},
          {"org.gnome.desktop.interface", "cursor-size", std::int32_t{48}},
          {"org.gnome.desktop.interface", "cursor-theme", std::string("Adwaita")}},
         {.text_scale = 1.5, .cursor_size = 48, .cursor_theme = "Adwaita"}},
        {"a cursor size of 0 is the default",
         {{"org.gnome.desktop.interface", "cursor-size", std::int32_t{0}}},
         {}},
        {"values of another type are ignored",
         {{"org.gnome.desktop.a11y.interface", "high-contrast", std::string("true")},
          {"org.gnome.desktop.interface", "text-scaling-factor", std::int32_t{2}},
          {"org.gnome.desktop.interface", "cursor-size", 48.0}},
         {}},
        {"KDE's high-contrast scheme and its pointer",
         {{"org.kde.kdeglobals.General", "ColorScheme", std::string("BreezeHighContrastDark")},
          {"org.kde.kcminputrc.Mouse", "cursorSize", std::string("36")},
          {"org.kde.kcminputrc.Mouse", "cursorTheme", std::string("breeze_cursors")}},
         {.contrast = Contrast::HighDark, .cursor_size = 36, .cursor_theme = "breeze_cursors"}},
        {"a theme that names a path is none",
         {{"org.gnome.desktop.interface", "cursor-theme", std::string("../x")}},
         {}},
        {"the last value of a key counts",
         {{"org.gnome.desktop.a11y.interface", "high-contrast", true},
          {"org.gnome.desktop.a11y.interface", "high-contrast", false}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each row, since the object remembers the keys it has taken and would carry them
        // into the next scenario.
        PortalValues values;
        for (const Key& key : c.keys) {
            values.take(key.name_space, key.key, key.value);
        }
        // The whole value is compared, so a key that also disturbs an unrelated setting fails its
        // row.
        EXPECT_EQ(values.settings(), c.expected);
    }
}

// The result tells whether the settings made from the keys differ, not whether a key arrived. The
// first 1.25 moves the text scale off its default, the second changes nothing, and clock-format
// plays no part in the settings.
TEST(PortalValuesTest, TakeSaysWhetherTheSettingsChanged) {
    PortalValues values;
    EXPECT_TRUE(values.take("org.gnome.desktop.interface", "text-scaling-factor", 1.25));
    EXPECT_FALSE(values.take("org.gnome.desktop.interface", "text-scaling-factor", 1.25));
    EXPECT_FALSE(values.take("org.gnome.desktop.interface", "clock-format", std::string("24h")));
    EXPECT_TRUE(values.take("org.gnome.desktop.a11y.interface", "high-contrast", true));
}

// The portal's values stand where it published them, the display's own (the X settings) for the
// rest.
TEST(PortalValuesTest, WhatThePortalDidNotPublishIsTheDisplays) {
    // Every field is moved off its default, so a field that falls back to the default instead of
    // the display's value shows up.
    DesktopSettings own;
    own.contrast = Contrast::HighDark;
    own.text_scale = 1.5;
    own.cursor_size = 48;
    own.cursor_theme = "own";
    // Builds an expectation from the display's settings, so a row names just the fields that the
    // portal decides.
    const auto with = [&](auto change) {
        DesktopSettings s = own;
        change(s);
        return s;
    };
    // An explicit "no" differs from silence. A theme without high contrast, or high-contrast set
    // to false, turns the display's HighDark into Normal, while the dark colour scheme alone says
    // nothing about contrast and leaves it. A cursor size of 0 counts as silence too, so the
    // display's 48 stands.
    const Case cases[] = {
        {"nothing published", {}, own},
        {"only the dark colour scheme",
         {{"org.freedesktop.appearance", "color-scheme", std::uint32_t{1}}},
         own},
        {"a theme without high contrast",
         {{"org.gnome.desktop.interface", "gtk-theme", std::string("Adwaita")}},
         with([](DesktopSettings& s) { s.contrast = Contrast::Normal; })},
        {"high contrast off",
         {{"org.gnome.desktop.a11y.interface", "high-contrast", false}},
         with([](DesktopSettings& s) { s.contrast = Contrast::Normal; })},
        {"the pointer and the text size",
         {{"org.gnome.desktop.interface", "cursor-size", std::int32_t{64}},
          {"org.gnome.desktop.interface", "cursor-theme", std::string("Adwaita")},
          {"org.gnome.desktop.interface", "text-scaling-factor", 1.0}},
         with([](DesktopSettings& s) {
             s.cursor_size = 64;
             s.cursor_theme = "Adwaita";
             // Equal to the default, yet it has to replace the display's 1.5, because the portal
             // did publish it.
             s.text_scale = 1.0;
         })},
        {"a cursor size of 0",
         {{"org.gnome.desktop.interface", "cursor-size", std::int32_t{0}}},
         own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortalValues values;
        for (const Key& key : c.keys) {
            values.take(key.name_space, key.key, key.value);
        }
        // Where settings() fills the gaps with defaults, over() fills them from the settings it is
        // given.
        EXPECT_EQ(values.over(own), c.expected);
    }
}

}  // namespace
}  // namespace plat::driver::desktop::test
