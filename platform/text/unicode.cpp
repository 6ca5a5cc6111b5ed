#include "platform/text/unicode.h"

namespace plat::text {
namespace {

bool is_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}
bool is_scalar(char32_t c) {
    return c <= 0x10FFFF && !is_surrogate(c);
}

// The well-formed UTF-8 sequences by their lead byte: the length and the range of the second
// byte; every later byte is 80..BF. The narrowed second-byte ranges exclude overlong forms (E0,
// F0), surrogates (ED) and values above U+10FFFF (F4). A byte in no row (80..C1, F5..FF) never
// leads a sequence.
struct SequenceShape {
    unsigned char lead_first;
    unsigned char lead_last;
    int length;
    unsigned char second_first;
    unsigned char second_last;
};

constexpr SequenceShape kShapes[] = {
    {0x00, 0x7F, 1, 0x00, 0x00}, {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// The shape that `lead` begins, or null for a byte that cannot lead a sequence.
const SequenceShape* shape_of(unsigned char lead) {
    for (const SequenceShape& shape : kShapes) {
        if (lead >= shape.lead_first && lead <= shape.lead_last) {
            return &shape;
        }
    }
    return nullptr;
}

}  // namespace

std::u32string utf8_to_utf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const SequenceShape* shape = shape_of(lead);
        if (shape == nullptr || shape->length == 1) {
            out.push_back(shape != nullptr ? char32_t{lead} : kReplacementCharacter);
            ++i;
            continue;
        }
        // Takes bytes while they continue a well-formed sequence; what was taken is either the
        // whole sequence or a maximal subpart of an ill-formed one.
        char32_t c = lead & (0x7F >> shape->length);
        int taken = 1;
        while (taken < shape->length && i + taken < utf8.size()) {
            const auto byte = static_cast<unsigned char>(utf8[i + taken]);
            const unsigned char first = taken == 1 ? shape->second_first : 0x80;
            const unsigned char last = taken == 1 ? shape->second_last : 0xBF;
            if (byte < first || byte > last) {
                break;
            }
            c = (c << 6) | (byte & 0x3F);
            ++taken;
        }
        out.push_back(taken == shape->length ? c : kReplacementCharacter);
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

std::string utf32_to_utf8(std::u32string_view utf32) {
    std::string out;
    out.reserve(utf32.size());
    for (char32_t c : utf32) {
        if (!is_scalar(c)) {
            c = kReplacementCharacter;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u32string utf16_to_utf32(std::u16string_view utf16) {
    std::u32string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low_follows =
            i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
        if (high && low_follows) {
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(is_surrogate(unit) ? kReplacementCharacter : unit);
        }
    }
    return out;
}

std::u16string utf32_to_utf16(std::u32string_view utf32) {
    std::u16string out;
    out.reserve(utf32.size());
    for (char32_t c : utf32) {
        if (!is_scalar(c)) {
            c = kReplacementCharacter;
        }
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view utf16) {
    return utf32_to_utf8(utf16_to_utf32(utf16));
}

}  // namespace plat::text
