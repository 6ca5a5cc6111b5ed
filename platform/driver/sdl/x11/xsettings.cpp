/*
 * Decodes the binary property of an XSETTINGS manager into a map from name to value, and lays the
 * few settings that matter here over a caller's desktop settings. XSettings::parse takes the byte
 * order from the header, then walks the settings with a Reader whose failure is sticky, so one
 * check can cover several reads. Data cut short or of an unknown type gives an Error, not a
 * partial map. The over method looks its names up through find, replaces only fields whose setting
 * has the expected type, and normalizes the result.
 */
#include "platform/driver/sdl/x11/xsettings.h"

#include <optional>

namespace plat::driver::sdl {
namespace {

enum class SettingType : std::uint8_t { Integer = 0, String = 1, Color = 2 };

constexpr std::size_t kHeaderBytes = 12;

// Reads the property front to back; every read checks that its bytes are there, and a failed read
// leaves the reader failed for good.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, bool big_endian)
        : bytes_(bytes), big_endian_(big_endian) {}

    bool failed() const { return failed_; }

    std::optional<std::uint8_t> card8() {
        const auto got = take(1);
        return got.empty() ? std::nullopt : std::optional<std::uint8_t>(got[0]);
    }
    std::optional<std::uint16_t> card16() { return number<std::uint16_t>(2); }
    std::optional<std::uint32_t> card32() { return number<std::uint32_t>(4); }
    // `count` bytes, then the padding that brings them to a multiple of 4.
    std::optional<std::string> padded_string(std::size_t count) {
        const auto got = take(count);
        // The padding is 3 bytes for a count of 5 and none for 8; the outer remainder turns a 4
        // into 0.
        if (failed_ || !skip((4 - count % 4) % 4)) {
            return std::nullopt;
        }
        return std::string(got.begin(), got.end());
    }
    bool skip(std::size_t count) {
        take(count);
        return !failed_;
    }

private:
    // The next `count` bytes, or none (and failed) when fewer are left.
    std::span<const std::uint8_t> take(std::size_t count) {
        // at_ never passes the size, so the subtraction cannot wrap, whereas adding a huge count
        // to at_ might.
        if (failed_ || count > bytes_.size() - at_) {
            failed_ = true;
            return {};
        }
        const auto got = bytes_.subspan(at_, count);
        at_ += count;
        return got;
    }

    template <class T>
    std::optional<T> number(std::size_t size) {
        const auto got = take(size);
        if (failed_) {
            return std::nullopt;
        }
        T value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // Takes the most significant byte first in either order: little-endian 2C 01 is read
            // as index 1, then index 0, giving 0x012C, which is 300.
            const std::size_t index = big_endian_ ? i : size - 1 - i;
            value = static_cast<T>((value << 8) | got[index]);
        }
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    bool big_endian_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

std::optional<XSettingValue> read_value(Reader& reader, std::uint8_t type) {
    switch (static_cast<SettingType>(type)) {
        case SettingType::Integer:
            if (const auto value = reader.card32()) {
                return XSettingValue(static_cast<std::int32_t>(*value));
            }
            return std::nullopt;
        case SettingType::String: {
            const auto length = reader.card32();
            if (!length) {
                return std::nullopt;
            }
            if (auto text = reader.padded_string(*length)) {
                return XSettingValue(std::move(*text));
            }
            return std::nullopt;
        }
        case SettingType::Color: {
            XSettingsColor color;
            // Blue comes before green in the property; the initializer below puts them in the
            // order of XSettingsColor.
            const auto red = reader.card16();
            const auto blue = reader.card16();
            const auto green = reader.card16();
            const auto alpha = reader.card16();
            // Failure is sticky, so an alpha that was read proves the three reads before it
            // succeeded too.
            if (!alpha) {
                return std::nullopt;
            }
            color = XSettingsColor{*red, *green, *blue, *alpha};
            return XSettingValue(color);
        }
    }
    // A type above 2 matches no case. The length of its value is unknown, so parse cannot step
    // over it and gives up.
    return std::nullopt;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

constexpr std::string_view kThemeName = "Net/ThemeName";
constexpr std::string_view kCursorSize = "Gtk/CursorThemeSize";
constexpr std::string_view kCursorTheme = "Gtk/CursorThemeName";

}  // namespace

Result<XSettings> XSettings::parse(std::span<const std::uint8_t> bytes) {
    // The size is tested first, so that bytes[0] exists even for an empty property. That byte is
    // the byte order: 0 for little-endian, 1 for big-endian.
    if (bytes.size() < kHeaderBytes || bytes[0] > 1) {
        return Error{"the X settings have no valid header"};
    }
    Reader reader(bytes, bytes[0] == 1);
    reader.skip(4);
    reader.card32();  // The serial, which says nothing the values do not.
    const auto count = reader.card32();
    XSettings settings;
    // Each setting takes at least 12 bytes, so a count beyond what is left fails at a read.
    for (std::uint32_t i = 0; count && i < *count; ++i) {
        const auto type = reader.card8();
        reader.skip(1);
        const auto name_length = reader.card16();
        // A name length that was read shows that the type before it was read as well, which makes
        // *type below valid.
        if (!name_length) {
            break;
        }
        auto name = reader.padded_string(*name_length);
        reader.card32();  // The serial of its last change.
        if (!name || reader.failed()) {
            break;
        }
        auto value = read_value(reader, *type);
        if (!value) {
            return Error{"an X setting is of an unknown type or cut short"};
        }
        // When a name occurs twice, the later value wins.
        settings.values_.insert_or_assign(std::move(*name), std::move(*value));
    }
    // Both breaks above leave the reader failed and end up here. Bytes left over after the last
    // setting are not an error.
    if (reader.failed()) {
        return Error{"the X settings are cut short"};
    }
    return settings;
}

const XSettingValue* XSettings::find(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

DesktopSettings XSettings::over(DesktopSettings own) const {
    if (const auto* theme = find(kThemeName);
        theme && std::holds_alternative<std::string>(*theme)) {
        const std::string& name = std::get<std::string>(*theme);
        // The longer name is tested first because it contains the shorter one. Any other theme
        // name sets Normal, whatever contrast the caller passed in.
        own.contrast = contains(name, "HighContrastInverse") ? Contrast::HighDark
                       : contains(name, "HighContrast")      ? Contrast::HighLight
                                                             : Contrast::Normal;
    }
    if (const auto* size = find(kCursorSize); size && std::holds_alternative<std::int32_t>(*size)) {
        // The settings managers' 0 means the default size.
        if (std::get<std::int32_t>(*size) > 0) {
            own.cursor_size = std::get<std::int32_t>(*size);
        }
    }
    if (const auto* theme = find(kCursorTheme);
        theme && std::holds_alternative<std::string>(*theme)) {
        // Unlike a cursor size of 0, an empty theme name does replace the caller's.
        own.cursor_theme = std::get<std::string>(*theme);
    }
    return normalized(own);
}

}  // namespace plat::driver::sdl
