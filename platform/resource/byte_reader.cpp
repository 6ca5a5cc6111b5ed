/*
 * Reads integers, strings and byte ranges from a span through one moving cursor. The fixed-size
 * reads and bytes() ask has() first, which checks the room left and records a truncation through
 * fail(). The cursor never passes the end of the span, and remaining() relies on that for its
 * subtraction.
 */
#include "platform/resource/byte_reader.h"

#include <utility>

namespace plat::res {

ByteReader::ByteReader(std::span<const std::uint8_t> bytes, std::string_view what)
    : bytes_(bytes), what_(what) {}

bool ByteReader::has(std::size_t count, std::string_view field) {
    if (failed_) {
        return false;
    }
    // Comparing with what remains, rather than adding `count` to the offset, cannot overflow for a
    // huge count.
    if (count > remaining()) {
        fail(what_ + ": truncated at offset " + std::to_string(offset_) + " reading the " +
             std::string(field) + " (" + std::to_string(count) + " bytes needed, " +
             std::to_string(remaining()) + " left)");
        return false;
    }
    return true;
}

std::uint8_t ByteReader::u8(std::string_view field) {
    if (!has(1, field)) {
        return 0;
    }
    return bytes_[offset_++];
}

std::uint16_t ByteReader::u16(std::string_view field) {
    if (!has(2, field)) {
        return 0;
    }
    // The low byte comes first: 0x34 0x12 gives 0x1234.
    const auto value = static_cast<std::uint16_t>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
    offset_ += 2;
    return value;
}

std::int16_t ByteReader::i16(std::string_view field) {
    return static_cast<std::int16_t>(u16(field));
}

std::uint32_t ByteReader::u32(std::string_view field) {
    if (!has(4, field)) {
        return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened before the shift, since a byte promoted to int could overflow when shifted by
        // 24.
        value |= static_cast<std::uint32_t>(bytes_[offset_ + i]) << (8 * i);
    }
    offset_ += 4;
    return value;
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t count, std::string_view field) {
    if (!has(count, field)) {
        return {};
    }
    // The result points into the reader's input and is valid only as long as those bytes are.
    const auto span = bytes_.subspan(offset_, count);
    offset_ += count;
    return span;
}

std::u16string ByteReader::string(std::string_view field) {
    const std::size_t start = offset_;
    std::u16string text;
    while (!failed_) {
        if (remaining() < 2) {
            // Goes back to the start of the text, undoing the units already read. A single odd
            // byte at the end also lands here.
            offset_ = start;
            fail(what_ + ": the " + std::string(field) + " at offset " + std::to_string(start) +
                 " has no terminating NUL");
            return {};
        }
        const std::uint16_t unit = u16(field);
        if (unit == 0) {
            return text;
        }
        text.push_back(static_cast<char16_t>(unit));
    }
    return {};
}

NameOrOrdinal ByteReader::name_or_ordinal(std::string_view field) {
    if (!has(2, field)) {
        // Returned explicitly as a string, because a default NameOrOrdinal would hold the ordinal
        // 0.
        return std::u16string();
    }
    // Only looks ahead: unless this is the 0xFFFF mark, string() must read the unit again as its
    // first character or its NUL.
    const std::uint16_t first =
        static_cast<std::uint16_t>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
    if (first == 0xFFFF) {
        offset_ += 2;
        return u16(field);
    }
    return string(field);
}

void ByteReader::align(std::size_t boundary) {
    // With boundary 4, offset 5 moves to 8 and 8 stays. The boundary must not be zero.
    const std::size_t aligned = (offset_ + boundary - 1) / boundary * boundary;
    offset_ = aligned < bytes_.size() ? aligned : bytes_.size();
}

void ByteReader::seek(std::size_t offset, std::string_view field) {
    if (failed_) {
        return;
    }
    // An offset equal to the size is allowed; the next read of a byte then fails.
    if (offset > bytes_.size()) {
        fail(what_ + ": the " + std::string(field) + " at offset " + std::to_string(offset) +
             " lies past the end (" + std::to_string(bytes_.size()) + " bytes)");
        return;
    }
    offset_ = offset;
}

void ByteReader::fail(std::string message) {
    if (!failed_) {
        failed_ = true;
        message_ = std::move(message);
    }
}

}  // namespace plat::res
