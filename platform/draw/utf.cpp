/*
 * Converts text between UTF-8, UTF-16 and UTF-32, with UTF-32 as the middle form: UTF-16 reaches
 * UTF-8 by way of from_utf16. Each loop handles one code point at a time and puts U+FFFD in place
 * of what it can't decode or encode, so no conversion reports an error and bad input still gives
 * well-formed output.
 */
#include "platform/draw/utf.h"

namespace plat::draw {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The range picks one to four bytes: the lead byte holds the top bits and each later byte six
// more. U+20AC takes three, E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || is_surrogate(c)) {
        c = kReplacement;
    }
    const auto byte = [&](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i past it (one byte for an invalid one).
char32_t decode_utf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    std::size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
            // Here i stands just after the lead byte, so the bytes that follow are decoded again
            // by themselves: E2 82 41 gives U+FFFD, U+FFFD, 'A'.
            return kReplacement;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    i = j;
    // The minimum refuses overlong forms such as C0 80 for zero. The whole sequence is already
    // consumed, so it gives a single U+FFFD.
    if (c < minimum || c > 0x10FFFF || is_surrogate(c)) {
        return kReplacement;
    }
    return c;
}

}  // namespace

std::string to_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        append_utf8(out, c);
    }
    return out;
}

std::string to_utf8(std::u16string_view text) {
    return to_utf8(from_utf16(text));
}

std::u32string from_utf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(decode_utf8(text, i));
    }
    return out;
}

std::u32string from_utf16(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            out.push_back(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(is_surrogate(c) ? kReplacement : c);
        }
    }
    return out;
}

}  // namespace plat::draw
