/*
 * Appends fields to one growing byte vector, with the wider writers built on u16 so that byte
 * order is decided in one place. The appending calls return the writer, so a layout can be written
 * as a chain in file order.
 */
#include "byte_writer.h"

namespace plat::res::test {

ByteWriter& ByteWriter::u8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
}

ByteWriter& ByteWriter::u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value));
    return u16(static_cast<std::uint16_t>(value >> 16));
}

ByteWriter& ByteWriter::text(std::u16string_view value) {
    for (const char16_t c : value) {
        u16(c);
    }
    return u16(0);
}

ByteWriter& ByteWriter::ordinal(std::uint16_t value) {
    return u16(0xFFFF).u16(value);
}

ByteWriter& ByteWriter::raw(std::span<const std::uint8_t> value) {
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    return *this;
}

// Counts from the start of this buffer and adds nothing when already aligned: 5 bytes grow to 8
// for a boundary of 4. The boundary must not be 0.
ByteWriter& ByteWriter::align(std::size_t boundary) {
    while (bytes_.size() % boundary != 0) {
        bytes_.push_back(0);
    }
    return *this;
}

// Both bytes must already be written; at() throws for an offset outside the buffer instead of
// growing it.
void ByteWriter::patch_u16(std::size_t offset, std::uint16_t value) {
    bytes_.at(offset) = static_cast<std::uint8_t>(value);
    bytes_.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace plat::res::test
