#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/resource/dialog_template.h"

namespace plat::res {

// A bounds-checked little-endian cursor over resource bytes. Every read stays inside the span:
// a read that does not fit records an error, leaves the cursor where it was and returns zero or
// an empty value. The first error sticks, so a parser can read a whole structure and check once
// at the end; later reads after an error return zero values and keep the first message.
class ByteReader {
public:
    // `what` names the structure in error messages, such as "dialog template".
    ByteReader(std::span<const std::uint8_t> bytes, std::string_view what);

    std::uint8_t u8(std::string_view field);
    std::uint16_t u16(std::string_view field);
    std::int16_t i16(std::string_view field);
    std::uint32_t u32(std::string_view field);
    std::span<const std::uint8_t> bytes(std::size_t count, std::string_view field);

    // A NUL-terminated UTF-16 string; the NUL is consumed, not returned.
    std::u16string string(std::string_view field);

    // 0x0000: empty string; 0xFFFF then a 16-bit ordinal; otherwise a NUL-terminated string.
    NameOrOrdinal name_or_ordinal(std::string_view field);

    // Moves to the next multiple of `boundary` counted from the start of the span, or to the end
    // when that lies beyond it.
    void align(std::size_t boundary);

    // Moves to `offset`; an offset past the end is an error.
    void seek(std::size_t offset, std::string_view field);

    // Records `message` unless an error is already recorded.
    void fail(std::string message);

    std::size_t offset() const { return offset_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool failed() const { return failed_; }

    // Precondition: failed().
    Error error() const { return Error{message_}; }

    // The parsed value, or the recorded error.
    template <class T>
    Result<T> finish(T value) const {
        if (failed_) {
            return error();
        }
        return Result<T>(std::move(value));
    }

private:
    // True when `count` bytes remain; records a truncation error otherwise.
    bool has(std::size_t count, std::string_view field);

    std::span<const std::uint8_t> bytes_;
    std::string what_;
    std::size_t offset_ = 0;
    bool failed_ = false;
    std::string message_;
};

}  // namespace plat::res
