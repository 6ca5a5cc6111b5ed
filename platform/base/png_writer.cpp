/*
 * Builds a PNG wholly in memory and then, if asked, puts it on disk. Pixels become filter-prefixed
 * RGBA rows, zlib packs these into one stream, and that stream is wrapped between a header chunk
 * and an end chunk behind the signature. Failures come back as an Error; a file is opened only
 * after encoding has succeeded.
 */
#include "platform/base/png_writer.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <string_view>

namespace plat {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kMaxSide = 65535;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;

// PNG integers have their most significant byte first, whatever the host's order: 640 becomes 00
// 00 02 80.
void put_u32_be(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void put_chunk(std::vector<std::uint8_t>& out, std::string_view type,
               std::span<const std::uint8_t> data) {
    put_u32_be(out, static_cast<std::uint32_t>(data.size()));
    // Remembered after the length is written, since the length is not part of the checksum.
    const std::size_t type_start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc =
        crc32(0L, out.data() + type_start, static_cast<uInt>(out.size() - type_start));
    put_u32_be(out, static_cast<std::uint32_t>(crc));
}

// Each row is a filter byte (none) then R, G, B, A per pixel.
std::vector<std::uint8_t> raw_rows(int width, int height, std::span<const std::uint32_t> pixels) {
    std::vector<std::uint8_t> raw;
    // One filter byte and four sample bytes per pixel: 2 x 3 pixels take 3 * (1 + 8) = 27 bytes,
    // so the vector never reallocates while filling.
    raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(kFilterNone);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            // Alpha moves from the top byte to the end: 0x80FF0000 is stored as FF 00 00 80.
            raw.insert(raw.end(),
                       {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                        static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    }
    return raw;
}

}  // namespace

Result<std::vector<std::uint8_t>> encode_png(int width, int height,
                                             std::span<const std::uint32_t> pixels) {
    // The sides are checked first, so the product below is formed only from positive values.
    // raw_rows relies on the count matching, as it indexes without a check of its own.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        pixels.size() != static_cast<std::size_t>(width) * height) {
        return Error{"encode_png: " + std::to_string(pixels.size()) + " pixels do not make a " +
                     std::to_string(width) + " x " + std::to_string(height) + " image"};
    }
    const std::vector<std::uint8_t> raw = raw_rows(width, height, pixels);
    // The worst-case size, so the buffer is large enough even for incompressible pixels. compress2
    // replaces it with the length really used, and the resize below drops the unused tail.
    uLongf compressed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> compressed(compressed_size);
    if (compress2(compressed.data(), &compressed_size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return Error{"encode_png: zlib could not compress the image"};
    }
    compressed.resize(compressed_size);

    std::vector<std::uint8_t> header;
    put_u32_be(header, static_cast<std::uint32_t>(width));
    put_u32_be(header, static_cast<std::uint32_t>(height));
    // With the two sides this makes the 13 bytes of IHDR. The zeros select deflate compression,
    // the standard filter method and no interlacing.
    header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});

    std::vector<std::uint8_t> png(kPngSignature.begin(), kPngSignature.end());
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", compressed);
    put_chunk(png, "IEND", {});
    return png;
}

Result<std::size_t> write_png_file(const std::string& path, int width, int height,
                                   std::span<const std::uint32_t> pixels) {
    Result<std::vector<std::uint8_t>> png = encode_png(width, height, pixels);
    if (!png) {
        return png.error();
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.value().data()),
               static_cast<std::streamsize>(png.value().size()));
    file.close();
    // One test covers opening, writing and closing, as a stream keeps its failure state. It must
    // follow close(), which flushes the buffered bytes and can itself fail.
    if (!file) {
        return Error{"write_png_file: could not write " + path};
    }
    return png.value().size();
}

}  // namespace plat
