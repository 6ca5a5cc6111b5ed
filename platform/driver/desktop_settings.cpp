/*
 * Brings desktop settings into the ranges the rest of the program relies on, and turns contrasts
 * into names and back. Both directions search one table, so a name that is printed is also read
 * back.
 */
#include "platform/driver/desktop_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace plat::driver {
namespace {

constexpr std::array<std::pair<Contrast, std::string_view>, 3> kContrastNames{{
    {Contrast::Normal, "normal"},
    {Contrast::HighLight, "high"},
    {Contrast::HighDark, "high-dark"},
}};

constexpr std::size_t kMaxThemeName = 255;

bool acceptable_theme(std::string_view name) {
    if (name.size() > kMaxThemeName || name.starts_with('.')) {
        return false;
    }
    // An empty name passes, as it stands for the default theme. The cast matters where char is
    // signed: UTF-8 bytes from 0x80 up would be negative there and count as control characters.
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace

DesktopSettings normalized(DesktopSettings settings) {
    // The finite check comes first because clamp cannot bring NaN into range. Infinity becomes 1.0
    // too, not the maximum, while 5.0 becomes 3.0 and 0.2 becomes 0.5.
    settings.text_scale = std::isfinite(settings.text_scale)
                              ? std::clamp(settings.text_scale, DesktopSettings::kMinTextScale,
                                           DesktopSettings::kMaxTextScale)
                              : 1.0;
    settings.cursor_size = std::clamp(settings.cursor_size, DesktopSettings::kMinCursorSize,
                                      DesktopSettings::kMaxCursorSize);
    if (!acceptable_theme(settings.cursor_theme)) {
        settings.cursor_theme.clear();
    }
    return settings;
}

std::string_view contrast_name(Contrast contrast) {
    for (const auto& [value, name] : kContrastNames) {
        if (value == contrast) {
            return name;
        }
    }
    return "normal";
}

std::optional<Contrast> contrast_from_name(std::string_view name) {
    for (const auto& [value, known] : kContrastNames) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace plat::driver
