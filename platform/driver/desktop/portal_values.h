#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/driver/desktop_settings.h"

namespace plat::driver::desktop {

// One value the desktop portal's Settings interface gives (org.freedesktop.portal.Settings:
// ReadAll's a{sa{sv}} and SettingChanged's (ssv)), already taken out of its variant: a boolean
// (b), an unsigned or signed integer (u, i), a double (d) or a string (s). Anything else is
// `std::monostate` and is ignored.
using PortalValue =
    std::variant<std::monostate, bool, std::uint32_t, std::int32_t, double, std::string>;

// The desktop's settings as the portal's keys say them, key by key. The keys it follows:
// - org.gnome.desktop.a11y.interface high-contrast (b): high contrast;
// - org.freedesktop.appearance contrast (u): 1 is a higher contrast; color-scheme (u): 1 prefers
//   dark, which makes a high contrast the dark one;
// - org.gnome.desktop.interface text-scaling-factor (d), cursor-size (i), cursor-theme (s),
//   gtk-theme (s): HighContrastInverse asks for the dark high contrast, HighContrast for the light;
// - org.kde.kdeglobals.General ColorScheme (s): a scheme whose name says HighContrast;
// - org.kde.kcminputrc.Mouse cursorSize (i or s), cursorTheme (s).
// Values of an unexpected type, and keys it does not know, leave it as it was.
class PortalValues {
public:
    // `base` gives the pointer's size and theme where the portal publishes none (the
    // environment's XCURSOR_SIZE and XCURSOR_THEME).
    PortalValues() = default;
    explicit PortalValues(const DesktopSettings& base) : base_(base) {}

    // Takes one key's value; gives whether the settings it makes changed.
    bool take(std::string_view name_space, std::string_view key, const PortalValue& value);
    // The settings the values taken so far make (normalized); a desktop's defaults for the rest.
    DesktopSettings settings() const;
    // `own` (the display's own settings) with what the portal has published in place of its own:
    // the contrast where any key of it came (high-contrast, contrast, gtk-theme, ColorScheme),
    // the text size, the cursor's size (above 0) and its theme each where its key came.
    // Normalized.
    DesktopSettings over(DesktopSettings own) const;

private:
    bool gnome_high_contrast_ = false;
    bool appearance_higher_contrast_ = false;
    bool prefers_dark_ = false;
    bool theme_high_contrast_ = false;
    bool theme_inverse_ = false;
    bool kde_high_contrast_ = false;
    bool kde_dark_ = false;
    bool contrast_published_ = false;
    std::optional<double> text_scale_;
    DesktopSettings base_{};
    std::optional<int> cursor_size_;
    std::optional<std::string> cursor_theme_;
};

}  // namespace plat::driver::desktop
