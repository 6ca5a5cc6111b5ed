/*
 * Converts text between UTF-32 and code page 932, and measures and cuts narrow text. ASCII, and
 * half-width katakana when decoding, are mapped by arithmetic; other characters go through iconv
 * one at a time. The iconv handles and the result caches belong to each thread, so no locking is
 * needed. to_cp932 and cp932_length both rely on encode_one and so agree on sizes, while
 * from_cp932 and cp932_fit use the same lead and trail byte tests and so split text at the same
 * places.
 */
#include "platform/text/code_page_932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unordered_map>

namespace plat::text {
namespace {

constexpr char kUnheld = '?';
// Lies above U+10FFFF, so it cannot be mistaken for a decoded character.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// One open iconv conversion. glibc names the code page "CP932"; UTF-32LE is written and read
// byte by byte below, so the host's byte order does not matter.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    // A copy would close the same handle a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as -1, not null. The object then still exists, and each convert
    // call returns -1.
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; returns the bytes written, or -1 when iconv refuses the input.
    int convert(const char* in, std::size_t in_size, char* out, std::size_t out_size) {
        if (!valid()) {
            return -1;
        }
        // Null buffers put the conversion back in its initial state, so an earlier call that
        // stopped partway cannot affect this one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* in_ptr = const_cast<char*>(in);
        char* out_ptr = out;
        std::size_t in_left = in_size;
        std::size_t out_left = out_size;
        // On success iconv returns the number of characters it converted inexactly, so only -1
        // counts as refusal here. encode_one finds inexact results by decoding them again.
        if (iconv(handle_, &in_ptr, &in_left, &out_ptr, &out_left) ==
                static_cast<std::size_t>(-1) ||
            in_left != 0) {
            return -1;
        }
        return static_cast<int>(out_size - out_left);
    }

private:
    iconv_t handle_;
};

// Lowest byte first: U+3042 becomes 42 30 00 00.
std::array<char, 4> utf32le(char32_t c) {
    return {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
            static_cast<char>((c >> 16) & 0xFF), static_cast<char>((c >> 24) & 0xFF)};
}

// Decodes one character of one or two bytes through iconv; kNoCharacter when unassigned.
char32_t decode_with_iconv(const char* bytes, std::size_t size) {
    thread_local Converter decoder("UTF-32LE", "CP932");
    unsigned char out[8];
    // Exactly one UTF-32 character, four bytes, is accepted; a refusal (-1) or any other length
    // gives kNoCharacter.
    if (decoder.convert(bytes, size, reinterpret_cast<char*>(out), sizeof out) != 4) {
        return kNoCharacter;
    }
    return static_cast<char32_t>(out[0]) | (static_cast<char32_t>(out[1]) << 8) |
           (static_cast<char32_t>(out[2]) << 16) | (static_cast<char32_t>(out[3]) << 24);
}

// The bytes of one non-ASCII character, or "" when the code page does not hold it exactly.
// Results are kept: texts repeat the same few characters, and a field may hold a megabyte.
const std::string& encode_one(char32_t c) {
    thread_local Converter encoder("CP932", "UTF-32LE");
    // Refused characters are kept too, as empty strings, so iconv is not asked again. Entries are
    // never erased and an unordered_map keeps its elements in place when it grows, so the returned
    // reference stays valid on this thread.
    thread_local std::unordered_map<char32_t, std::string> cache;
    const auto found = cache.find(c);
    if (found != cache.end()) {
        return found->second;
    }
    const auto in = utf32le(c);
    char out[8];
    const int written = encoder.convert(in.data(), in.size(), out, sizeof out);
    std::string bytes;
    if (written > 0 && decode_with_iconv(out, static_cast<std::size_t>(written)) == c) {
        bytes.assign(out, static_cast<std::size_t>(written));
    }
    return cache.emplace(c, std::move(bytes)).first->second;
}

// These values overlap ASCII letters and lead bytes (0x41 is "A" or a trail byte), so a byte's
// role is known only by scanning from the start of the text.
bool is_trail_byte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool is_half_width_katakana(unsigned char byte) {
    return byte >= 0xA1 && byte <= 0xDF;
}

char32_t decode_pair(unsigned char lead, unsigned char trail) {
    thread_local std::unordered_map<unsigned, char32_t> cache;
    // Lead 0x82 and trail 0xA0 give the key 0x82A0. from_cp932 passes only valid pairs, 60 leads
    // by 188 trails, so the cache holds at most 11280 entries, unassigned pairs included.
    const unsigned key = (static_cast<unsigned>(lead) << 8) | trail;
    const auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    const char32_t c = decode_with_iconv(bytes, 2);
    cache.emplace(key, c);
    return c;
}

}  // namespace

bool is_cp932_lead_byte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string to_cp932(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        const std::string& bytes = encode_one(c);
        if (bytes.empty()) {
            out.push_back(kUnheld);
        } else {
            out += bytes;
        }
    }
    return out;
}

std::size_t cp932_length(std::u32string_view text) {
    std::size_t length = 0;
    for (char32_t c : text) {
        // An unheld character has an empty encoding but is written as "?", so it counts as one
        // byte.
        length += c < 0x80 ? 1 : std::max<std::size_t>(1, encode_one(c).size());
    }
    return length;
}

std::u32string from_cp932(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            out.push_back(byte);
            ++i;
        } else if (is_half_width_katakana(byte)) {
            // The two ranges run in the same order: 0xB1 is 0x10 past 0xA1 and gives U+FF71.
            out.push_back(U'\uFF61' + (byte - 0xA1));
            ++i;
        } else if (is_cp932_lead_byte(byte) && i + 1 < bytes.size() &&
                   is_trail_byte(static_cast<unsigned char>(bytes[i + 1]))) {
            const char32_t c = decode_pair(byte, static_cast<unsigned char>(bytes[i + 1]));
            out.push_back(c == kNoCharacter ? static_cast<char32_t>(kUnheld) : c);
            i += 2;
        } else {
            // Only this byte is used up, so the next one is decoded on its own: 0x81 0x20 gives
            // "?" and a space.
            out.push_back(static_cast<char32_t>(kUnheld));
            ++i;
        }
    }
    return out;
}

std::size_t cp932_fit(std::string_view bytes, std::size_t max_bytes) {
    std::size_t end = 0;
    while (end < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[end]);
        const bool pair = is_cp932_lead_byte(byte) && end + 1 < bytes.size() &&
                          is_trail_byte(static_cast<unsigned char>(bytes[end + 1]));
        const std::size_t width = pair ? 2 : 1;
        // With the bytes 41 82 A0 and a limit of 2, "A" moves end to 1; the pair would reach 3, so
        // the result is 1.
        if (end + width > max_bytes) {
            break;
        }
        end += width;
    }
    return end;
}

}  // namespace plat::text
