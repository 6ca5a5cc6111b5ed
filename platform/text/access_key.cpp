#include "platform/text/access_key.h"

#include <array>

namespace plat::text {
namespace {

// A range of characters that folds onto a range of ASCII characters of the same length.
struct FoldRange {
    char32_t first;
    char32_t last;
    char32_t folded_first;
};

constexpr std::array<FoldRange, 4> kFoldRanges{{
    {U'A', U'Z', U'a'},
    {U'\uFF10', U'\uFF19', U'0'},  // Full-width digits.
    {U'\uFF21', U'\uFF3A', U'a'},  // Full-width capital letters.
    {U'\uFF41', U'\uFF5A', U'a'},  // Full-width small letters.
}};

}  // namespace

std::optional<std::size_t> access_key_position(std::u32string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != U'&') {
            continue;
        }
        if (text[i + 1] != U'&') {
            return i + 1;
        }
        ++i;  // "&&" is a literal "&"; the search goes on after it.
    }
    return std::nullopt;
}

std::optional<char32_t> access_key(std::u32string_view text) {
    const std::optional<std::size_t> position = access_key_position(text);
    if (!position) {
        return std::nullopt;
    }
    return fold_access_key(text[*position]);
}

char32_t fold_access_key(char32_t c) {
    for (const FoldRange& range : kFoldRanges) {
        if (c >= range.first && c <= range.last) {
            return range.folded_first + (c - range.first);
        }
    }
    return c;
}

bool matches_access_key(std::u32string_view text, char32_t typed) {
    return access_key(text) == fold_access_key(typed);
}

}  // namespace plat::text
