#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/result.h"
#include "platform/driver/desktop_settings.h"

namespace plat::driver::sdl {

// A colour setting: 16 bits a channel.
struct XSettingsColor {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 0;
    bool operator==(const XSettingsColor&) const = default;
};

// One setting's value: an integer, a string or a colour, as the setting's type says.
using XSettingValue = std::variant<std::int32_t, std::string, XSettingsColor>;

// The X settings that a settings manager (GNOME's, Xfce's, xsettingsd) publishes in the
// _XSETTINGS_SETTINGS property of the window that owns _XSETTINGS_S<screen>, taken from the
// property's bytes. Those bytes come from another program: the parser reads nothing outside them,
// whatever the lengths and counts inside claim, and a property that is not whole and well formed
// is refused as a whole.
class XSettings {
public:
    // The property's bytes (format 8): a byte-order byte (0 least significant byte first, 1 most
    // significant first), 3 unused, the serial and the number of settings (CARD32 each); then
    // each setting: its type (0 integer, 1 string, 2 colour), 1 unused, the name's length
    // (CARD16), the name padded to 4 bytes, the serial of its last change (CARD32) and the value
    // (INT32; CARD32 length and the bytes padded to 4; or red, blue, green, alpha as CARD16).
    // A name given twice keeps the last value.
    static Result<XSettings> parse(std::span<const std::uint8_t> bytes);

    // The setting's value; null when there is none of that name.
    const XSettingValue* find(std::string_view name) const;

    // `own` with what these settings say of it: Net/ThemeName (a name with HighContrastInverse
    // in it is the dark high contrast, one with HighContrast the light one, any other the normal
    // contrast), Gtk/CursorThemeSize (0 leaves the size as it is) and Gtk/CursorThemeName.
    // Settings missing or of another type leave `own` as it is. The result is normalized.
    DesktopSettings over(DesktopSettings own) const;

private:
    std::map<std::string, XSettingValue, std::less<>> values_;
};

}  // namespace plat::driver::sdl
