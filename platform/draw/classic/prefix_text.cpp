#include "platform/draw/classic/prefix_text.h"

namespace plat::draw::classic {

PrefixedText strip_prefix(std::u32string_view text, PrefixMode mode) {
    PrefixedText out;
    if (mode == PrefixMode::Literal) {
        out.shown.assign(text);
        return out;
    }
    out.shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'&') {
            out.shown.push_back(text[i]);
            continue;
        }
        if (i + 1 == text.size()) {
            break;  // A lone "&" at the end marks nothing.
        }
        ++i;
        if (text[i] != U'&' && mode == PrefixMode::Underline) {
            out.underline = out.shown.size();
        }
        out.shown.push_back(text[i]);
    }
    return out;
}

char32_t access_key(std::u32string_view text) {
    char32_t key = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != U'&') {
            continue;
        }
        ++i;
        if (text[i] != U'&') {
            key = text[i];
        }
    }
    if (key >= U'A' && key <= U'Z') {
        key = key - U'A' + U'a';
    }
    return key;
}

}  // namespace plat::draw::classic
