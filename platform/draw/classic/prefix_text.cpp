/*
 * Turns text with "&" marks into the characters to show, noting where the access key lands among
 * them.
 */
#include "platform/draw/classic/prefix_text.h"

#include "platform/text/access_key.h"

namespace plat::draw::classic {

PrefixedText strip_prefix(std::u32string_view text, PrefixMode mode) {
    PrefixedText out;
    if (mode == PrefixMode::Literal) {
        out.shown.assign(text);
        return out;
    }
    out.shown.reserve(text.size());
    // An index into `text`, so it is compared with i but stored as a position in `shown`: "&&A&B"
    // has its key at 4 and its underline at 2. An empty key equals no index.
    const std::optional<std::size_t> key = text::access_key_position(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'&') {
            out.shown.push_back(text[i]);
            continue;
        }
        if (i + 1 == text.size()) {
            break;  // A lone "&" at the end marks nothing.
        }
        ++i;
        if (i == key && mode == PrefixMode::Underline) {
            out.underline = out.shown.size();
        }
        out.shown.push_back(text[i]);
    }
    return out;
}

// The tab is sought after stripping, so the cut applies to the shown characters.
std::u32string read_as(std::u32string_view text, PrefixMode mode) {
    std::u32string shown = strip_prefix(text, mode).shown;
    const auto tab = shown.find(U'\t');
    return tab == std::u32string::npos ? shown : shown.substr(0, tab);
}

}  // namespace plat::draw::classic
