/*
 * Turns the bytes of one icon resource into top-down 32-bit pixels. decode_icon_image reads the
 * header through read_info, then slices the palette, colour rows and mask rows off the same
 * ByteReader in stored order, and looks for a failed read once, before a slice is used.
 * decode_colours converts the pixels, and apply_mask replaces their alpha unless has_alpha finds
 * that the image brought its own. Both get pixels out of packed rows with pixel_value.
 */
#include "platform/resource/icon_image.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/resource/byte_reader.h"

namespace plat::res {
namespace {

constexpr std::uint32_t kMinInfoSize = 40;
constexpr std::int32_t kMaxSide = 256;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::array<std::uint16_t, 5> kSupportedDepths = {1, 4, 8, 24, 32};
constexpr std::array<std::uint8_t, 4> kPngSignature = {0x89, 'P', 'N', 'G'};

struct BitmapInfo {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // Of the colour bitmap alone: half the stored height.
    std::uint16_t bit_count = 0;
    std::uint32_t palette_size = 0;
};

// Rows are padded to whole 32-bit words. A row of 17 pixels at 4 bits has 68 bits: (68 + 31) / 32
// is 3 words, so 12 bytes.
std::size_t row_bytes(std::int32_t width, std::uint16_t bit_count) {
    return (static_cast<std::size_t>(width) * bit_count + 31) / 32 * 4;
}

Result<BitmapInfo> read_info(ByteReader& reader) {
    BitmapInfo info;
    info.size = reader.u32("header size");
    info.width = static_cast<std::int32_t>(reader.u32("width"));
    // The height is signed: a top-down bitmap stores a negative one, which the check for at least
    // 2 below rejects.
    const auto stored_height = static_cast<std::int32_t>(reader.u32("height"));
    const std::uint16_t planes = reader.u16("planes");
    info.bit_count = reader.u16("bit count");
    const std::uint32_t compression = reader.u32("compression");
    reader.seek(32, "colours used");
    const std::uint32_t colours_used = reader.u32("colours used");
    if (reader.failed()) {
        return reader.error();
    }
    const bool depth_ok = std::find(kSupportedDepths.begin(), kSupportedDepths.end(),
                                    info.bit_count) != kSupportedDepths.end();
    if (info.size < kMinInfoSize || info.width < 1 || info.width > kMaxSide || stored_height < 2 ||
        stored_height > 2 * kMaxSide || stored_height % 2 != 0 || planes != 1 || !depth_ok ||
        compression != kBiRgb) {
        return Error{"icon image: unsupported bitmap header (size " + std::to_string(info.size) +
                     ", " + std::to_string(info.width) + " x " + std::to_string(stored_height) +
                     ", " + std::to_string(planes) + " planes, " + std::to_string(info.bit_count) +
                     " bits, compression " + std::to_string(compression) + ")"};
    }
    info.height = stored_height / 2;
    // Up to 8 bits, a count of 0 means the full palette: 16 colours at 4 bits. At 24 and 32 bits
    // it means none, but a count other than 0 is kept, because those palette bytes still stand
    // before the colour rows and must be stepped over.
    const std::uint32_t full_palette = info.bit_count <= 8 ? 1u << info.bit_count : 0u;
    info.palette_size = colours_used == 0 ? full_palette : colours_used;
    if (info.palette_size > 256 || (full_palette != 0 && info.palette_size > full_palette)) {
        return Error{"icon image: " + std::to_string(colours_used) + " palette colours for " +
                     std::to_string(info.bit_count) + " bits per pixel"};
    }
    return info;
}

std::uint32_t pixel_value(std::span<const std::uint8_t> row, std::int32_t x,
                          std::uint16_t bit_count) {
    const std::size_t bit = static_cast<std::size_t>(x) * bit_count;
    // Whole-byte pixels are read lowest byte first, so B, G, R in storage becomes 0xRRGGBB. Pixel
    // 1 of a 24-bit row starts at bit 24 and takes bytes 3 to 5.
    if (bit_count >= 8) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bit_count / 8u; ++i) {
            value |= static_cast<std::uint32_t>(row[bit / 8 + i]) << (8 * i);
        }
        return value;
    }
    // The leftmost pixel sits in the highest bits of its byte. At 4 bits, pixel 2 starts at bit 8
    // and gets a shift of 4, the high half of byte 1; pixel 3 gets a shift of 0, the low half.
    const auto shift = static_cast<unsigned>(8 - bit_count - bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bit_count) - 1);
}

// Turns one stored pixel into 0xAARRGGBB with alpha 0xFF, or an error for a palette index past
// the palette. 24- and 32-bit pixels are stored as B, G, R (and A for 32 bits).
Result<std::uint32_t> colour(std::uint32_t value, const BitmapInfo& info,
                             std::span<const std::uint8_t> palette) {
    if (info.bit_count == 32) {
        return value;
    }
    if (info.bit_count == 24) {
        return 0xFF000000u | value;
    }
    if (value >= info.palette_size) {
        return Error{"icon image: palette index " + std::to_string(value) + " past the " +
                     std::to_string(info.palette_size) + " palette colours"};
    }
    // A palette entry is four bytes: B, G, R and one that is ignored. The bytes 10 20 30 00 in hex
    // give 0xFF302010.
    const auto* quad = &palette[value * 4];
    return 0xFF000000u | static_cast<std::uint32_t>(quad[2]) << 16 |
           static_cast<std::uint32_t>(quad[1]) << 8 | quad[0];
}

// The colour rows as 0xAARRGGBB with alpha 0xFF (or the stored alpha of 32-bit pixels), top
// row first.
Result<std::vector<std::uint32_t>> decode_colours(const BitmapInfo& info,
                                                  std::span<const std::uint8_t> palette,
                                                  std::span<const std::uint8_t> rows) {
    const std::size_t stride = row_bytes(info.width, info.bit_count);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(info.width) * info.height);
    for (std::int32_t y = 0; y < info.height; ++y) {
        const auto row =
            rows.subspan(static_cast<std::size_t>(info.height - 1 - y) * stride, stride);
        for (std::int32_t x = 0; x < info.width; ++x) {
            Result<std::uint32_t> pixel =
                colour(pixel_value(row, x, info.bit_count), info, palette);
            if (!pixel) {
                return pixel.error();
            }
            pixels.push_back(pixel.value());
        }
    }
    return pixels;
}

// Sets alpha to 0 where the mask bit is 1 and to 0xFF elsewhere.
void apply_mask(IconImage& image, std::span<const std::uint8_t> rows) {
    // Mask rows have their own stride, whatever the colour depth: 48 pixels need 6 bytes and are
    // padded to 8.
    const std::size_t stride = row_bytes(image.width, 1);
    for (std::int32_t y = 0; y < image.height; ++y) {
        const auto mask =
            rows.subspan(static_cast<std::size_t>(image.height - 1 - y) * stride, stride);
        for (std::int32_t x = 0; x < image.width; ++x) {
            std::uint32_t& pixel = image.rgba[static_cast<std::size_t>(y) * image.width + x];
            const bool transparent = pixel_value(mask, x, 1) != 0;
            pixel = (pixel & 0x00FFFFFFu) | (transparent ? 0u : 0xFF000000u);
        }
    }
}

// Pixels below 32 bits were given alpha 0xFF by colour(), so the depth must be tested too. A
// 32-bit image whose alpha bytes are all 0 counts as having none; without the mask it would be
// entirely invisible.
bool has_alpha(const IconImage& image) {
    return image.bit_count == 32 && std::any_of(image.rgba.begin(), image.rgba.end(),
                                                [](std::uint32_t p) { return (p >> 24) != 0; });
}

}  // namespace

Result<IconImage> decode_icon_image(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return Error{"icon image: PNG-compressed images are not supported"};
    }
    ByteReader reader(bytes, "icon image");
    Result<BitmapInfo> read = read_info(reader);
    if (!read) {
        return read.error();
    }
    const BitmapInfo& info = read.value();
    // The palette starts where the header says it ends, which may be past the 40 bytes that
    // read_info knows.
    reader.seek(info.size, "palette");
    const auto palette = reader.bytes(std::size_t{info.palette_size} * 4, "palette");
    const auto colour_rows =
        reader.bytes(row_bytes(info.width, info.bit_count) * info.height, "colour bitmap");
    // The mask is required even when the image's own alpha will be used.
    const auto mask_rows = reader.bytes(row_bytes(info.width, 1) * info.height, "mask");
    // The row loops take subspans of a full stride without checking, so a short slice must stop
    // here.
    if (reader.failed()) {
        return reader.error();
    }
    Result<std::vector<std::uint32_t>> colours = decode_colours(info, palette, colour_rows);
    if (!colours) {
        return colours.error();
    }
    IconImage image{info.width, info.height, info.bit_count, std::move(colours).value()};
    if (!has_alpha(image)) {
        apply_mask(image, mask_rows);
    }
    return image;
}

}  // namespace plat::res
