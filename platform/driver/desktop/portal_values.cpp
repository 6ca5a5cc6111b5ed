/*
 * Keeps what the portal has published and lays it over a set of desktop settings. take files each
 * value by namespace and key into a field, and over combines the fields, leaving the caller's
 * setting wherever nothing usable was published. settings is over applied to base_, and take
 * compares it before and after to tell whether anything visible changed. There is no locking here:
 * PortalReader calls in with its mutex held.
 */
#include "platform/driver/desktop/portal_values.h"

#include <algorithm>
#include <cmath>

namespace plat::driver::desktop {
namespace {

// There is no conversion between types: an integer 1 gives nothing, not true.
std::optional<bool> as_bool(const PortalValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return *b;
    }
    return std::nullopt;
}

std::optional<std::int64_t> as_integer(const PortalValue& value) {
    if (const auto* u = std::get_if<std::uint32_t>(&value)) {
        return *u;
    }
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return *i;
    }
    // KDE's configuration gives numbers as their text.
    if (const auto* s = std::get_if<std::string>(&value)) {
        // Nine digits at most keep the number within an int and std::stoll from throwing; a sign,
        // a space or a decimal point gives nothing.
        if (s->empty() || s->size() > 9 || s->find_first_not_of("0123456789") != s->npos) {
            return std::nullopt;
        }
        return std::stoll(*s);
    }
    return std::nullopt;
}

std::optional<double> as_double(const PortalValue& value) {
    // NaN and infinity count as no value, so take keeps the scale it had.
    if (const double* d = std::get_if<double>(&value); d && std::isfinite(*d)) {
        return *d;
    }
    return std::nullopt;
}

// The pointer is into `value` and lasts only as long as it does; null for another type.
const std::string* as_string(const PortalValue& value) {
    return std::get_if<std::string>(&value);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

// Sets `field` to `value` when it has one; gives whether the field changed.
template <class T, class U>
bool assign(T& field, const std::optional<U>& value) {
    if (!value || field == static_cast<T>(*value)) {
        return false;
    }
    field = static_cast<T>(*value);
    return true;
}

}  // namespace

bool PortalValues::take(std::string_view name_space, std::string_view key,
                        const PortalValue& value) {
    // Taken before any field changes. A value that has no effect, such as a first cursor size of
    // 0, then reports no change.
    const DesktopSettings before = settings();
    if (name_space == "org.gnome.desktop.a11y.interface" && key == "high-contrast") {
        // Once set, this stays set. A published false counts too: over then replaces the caller's
        // contrast with Normal.
        contrast_published_ = contrast_published_ || as_bool(value).has_value();
        assign(gnome_high_contrast_, as_bool(value));
    } else if (name_space == "org.freedesktop.appearance" && key == "contrast") {
        if (const auto level = as_integer(value)) {
            contrast_published_ = true;
            appearance_higher_contrast_ = *level == 1;
        }
    } else if (name_space == "org.freedesktop.appearance" && key == "color-scheme") {
        if (const auto scheme = as_integer(value)) {
            // Does not mark the contrast as published: a dark preference only chooses between the
            // two high contrasts.
            prefers_dark_ = *scheme == 1;
        }
    } else if (name_space == "org.gnome.desktop.interface" && key == "text-scaling-factor") {
        if (const auto scale = as_double(value)) {
            text_scale_ = *scale;
        }
    } else if (name_space == "org.gnome.desktop.interface" && key == "cursor-size") {
        if (const auto size = as_integer(value)) {
            // Capped before the cast, since an unsigned value may exceed an int: 4000000000
            // becomes 65536.
            cursor_size_ = static_cast<int>(std::min<std::int64_t>(*size, 1 << 16));
        }
    } else if (name_space == "org.gnome.desktop.interface" && key == "cursor-theme") {
        if (const std::string* theme = as_string(value)) {
            cursor_theme_ = *theme;
        }
    } else if (name_space == "org.gnome.desktop.interface" && key == "gtk-theme") {
        if (const std::string* theme = as_string(value)) {
            contrast_published_ = true;
            // "HighContrastInverse" contains "HighContrast" as well, so it sets both flags and
            // gives HighDark.
            theme_high_contrast_ = contains(*theme, "HighContrast");
            theme_inverse_ = contains(*theme, "HighContrastInverse");
        }
    } else if (name_space == "org.kde.kdeglobals.General" && key == "ColorScheme") {
        if (const std::string* scheme = as_string(value)) {
            contrast_published_ = true;
            kde_high_contrast_ = contains(*scheme, "HighContrast");
            kde_dark_ = contains(*scheme, "Dark");
        }
    } else if (name_space == "org.kde.kcminputrc.Mouse" && key == "cursorSize") {
        if (const auto size = as_integer(value)) {
            // GNOME's key writes the same field, so whichever is taken last wins.
            cursor_size_ = static_cast<int>(*size);
        }
    } else if (name_space == "org.kde.kcminputrc.Mouse" && key == "cursorTheme") {
        if (const std::string* theme = as_string(value)) {
            cursor_theme_ = *theme;
        }
    }
    return settings() != before;
}

DesktopSettings PortalValues::settings() const {
    return over(base_);
}

DesktopSettings PortalValues::over(DesktopSettings own) const {
    if (contrast_published_) {
        // One source is enough for high contrast, and one for dark.
        const bool high = gnome_high_contrast_ || appearance_higher_contrast_ ||
                          theme_high_contrast_ || kde_high_contrast_;
        const bool dark = theme_inverse_ || prefers_dark_ || kde_dark_;
        // Dark matters only with high contrast: a KDE scheme with "Dark" but no "HighContrast"
        // stays Normal if no other source asks for high.
        own.contrast = !high ? Contrast::Normal : dark ? Contrast::HighDark : Contrast::HighLight;
    }
    if (text_scale_) {
        own.text_scale = *text_scale_;
    }
    // GNOME's and KDE's 0 mean the default size.
    if (cursor_size_ && *cursor_size_ > 0) {
        own.cursor_size = *cursor_size_;
    }
    if (cursor_theme_) {
        own.cursor_theme = *cursor_theme_;
    }
    // Normalizing here means take compares normalized settings, not the raw values published.
    return normalized(own);
}

}  // namespace plat::driver::desktop
