/*
 * Builds the property as a byte array in memory. The constructor lays down a 12-byte header with a
 * count of zero, each setting call appends one entry and raises the count, and finish() returns a
 * copy with the count filled in. Because finish() leaves the writer unchanged, it can be called
 * again or given a false count to make a malformed property.
 */
#pragma once

// Writes the X settings property as a settings manager does, for the tests of its readers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/driver/sdl/x11/xsettings.h"

namespace plat::driver::sdl::test {

// Writes an _XSETTINGS_SETTINGS property in the layout settings managers write, in either byte
// order.
class PropertyWriter {
public:
    explicit PropertyWriter(bool big_endian) : big_endian_(big_endian) {
        // The order byte and three bytes of padding put the serial at offset 4, the count at 8 and
        // the first entry at 12. Tests patch bytes by these offsets.
        bytes_ = {static_cast<std::uint8_t>(big_endian ? 1 : 0), 0, 0, 0};
        card32(7);  // serial
        card32(0);  // count, set by finish()
    }
    PropertyWriter& integer(const std::string& name, std::int32_t value) {
        head(0, name);
        card32(static_cast<std::uint32_t>(value));
        ++count_;
        return *this;
    }
    PropertyWriter& string(const std::string& name, const std::string& value) {
        head(1, name);
        card32(static_cast<std::uint32_t>(value.size()));
        padded(value);
        ++count_;
        return *this;
    }
    PropertyWriter& color(const std::string& name, XSettingsColor c) {
        head(2, name);
        // Blue is written before green; putting them in the usual order would swap the two for the
        // reader.
        card16(c.red);
        card16(c.blue);
        card16(c.green);
        card16(c.alpha);
        ++count_;
        return *this;
    }
    std::vector<std::uint8_t> finish(std::uint32_t claimed_count) {
        std::vector<std::uint8_t> out = bytes_;
        for (int i = 0; i < 4; ++i) {
            // A count of 2 becomes 00 00 00 02 with the big end first, and 02 00 00 00 otherwise.
            const int shift = big_endian_ ? 24 - 8 * i : 8 * i;
            out[8 + i] = static_cast<std::uint8_t>(claimed_count >> shift);
        }
        return out;
    }
    std::vector<std::uint8_t> finish() { return finish(count_); }

    void card16(std::uint16_t v) {
        if (big_endian_) {
            bytes_.insert(bytes_.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        } else {
            bytes_.insert(bytes_.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
        }
    }
    void card32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = big_endian_ ? 24 - 8 * i : 8 * i;
            bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }

private:
    void head(std::uint8_t type, const std::string& name) {
        bytes_.insert(bytes_.end(), {type, 0});
        card16(static_cast<std::uint16_t>(name.size()));
        padded(name);
        card32(3);  // last-change serial
    }
    void padded(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        // The outer remainder matters for lengths that are already multiples of four: 5 gives 3
        // bytes of padding, 12 gives 0 rather than 4.
        bytes_.resize(bytes_.size() + (4 - text.size() % 4) % 4, 0);
    }

    bool big_endian_;
    std::vector<std::uint8_t> bytes_;
    std::uint32_t count_ = 0;
};

}  // namespace plat::driver::sdl::test
