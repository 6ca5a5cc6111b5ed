#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat::driver {

// The contrast the desktop asks for. High contrast comes in two kinds: dark text on a light
// background, and light text on a dark one (GNOME's HighContrastInverse, a higher contrast with a
// dark colour scheme).
enum class Contrast { Normal, HighLight, HighDark };

// The desktop's settings for people who see less well, as the display's desktop publishes them.
// A desktop that publishes none has the defaults: the classic colours, text at the scale, and the
// default pointer of the default theme.
struct DesktopSettings {
    static constexpr double kMinTextScale = 0.5;
    static constexpr double kMaxTextScale = 3.0;
    static constexpr int kDefaultCursorSize = 24;
    static constexpr int kMinCursorSize = 8;
    static constexpr int kMaxCursorSize = 256;

    Contrast contrast = Contrast::Normal;
    // The factor by which text grows beyond the display's scale, in [kMinTextScale,
    // kMaxTextScale]: every font's size is the window's scale times this.
    double text_scale = 1.0;
    // The pointer's size in logical pixels at scale 1, in [kMinCursorSize, kMaxCursorSize].
    int cursor_size = kDefaultCursorSize;
    // The pointer's theme (an Xcursor theme name); empty for the desktop's default theme.
    std::string cursor_theme{};

    bool operator==(const DesktopSettings&) const = default;
};

// `settings` with every value brought into its range (a text scale that is not a finite number
// counts as 1); a theme name that could name a path (a slash, a leading dot, a control
// character) or is longer than 255 bytes counts as none.
DesktopSettings normalized(DesktopSettings settings);

// The contrast's name as the runner prints it (normal, high, high-dark), and back.
std::string_view contrast_name(Contrast contrast);
std::optional<Contrast> contrast_from_name(std::string_view name);

}  // namespace plat::driver
