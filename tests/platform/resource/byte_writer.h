#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace plat::res::test {

// Builds little-endian bytes for hand-made resource data, in the layouts the resource formats
// use: 16- and 32-bit fields, NUL-terminated UTF-16 strings, ordinals and 4-byte alignment.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t value);
    ByteWriter& u16(std::uint16_t value);
    ByteWriter& u32(std::uint32_t value);
    ByteWriter& text(std::u16string_view value);  // Followed by a NUL.
    ByteWriter& ordinal(std::uint16_t value);     // 0xFFFF, then the value.
    ByteWriter& raw(std::span<const std::uint8_t> value);
    ByteWriter& align(std::size_t boundary);  // Pads with zeros.

    // Overwrites the 16-bit field at `offset`.
    void patch_u16(std::size_t offset, std::uint16_t value);

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace plat::res::test
