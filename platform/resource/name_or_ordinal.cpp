/*
 * Compares and prints resource names and types, which hold either a 16-bit ordinal or a UTF-16
 * string.
 */
#include "platform/resource/name_or_ordinal.h"

#include <cstdio>

namespace plat::res {
namespace {

char16_t ascii_upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

// Letters outside ASCII are not folded, so é and É stay different.
bool same_text(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool same_name(const NameOrOrdinal& a, const NameOrOrdinal& b) {
    // An ordinal never equals a string, not even 5 and "5". Past this check both sides hold the
    // same alternative, so the std::get calls on `b` cannot throw.
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* ordinal = std::get_if<std::uint16_t>(&a)) {
        return *ordinal == std::get<std::uint16_t>(b);
    }
    return same_text(std::get<std::u16string>(a), std::get<std::u16string>(b));
}

std::string describe(const NameOrOrdinal& name) {
    if (const auto* ordinal = std::get_if<std::uint16_t>(&name)) {
        return std::to_string(*ordinal);
    }
    std::string text = "\"";
    for (const char16_t c : std::get<std::u16string>(name)) {
        if (c >= 0x20 && c < 0x7F) {
            text.push_back(static_cast<char>(c));
        } else {
            // Seven characters are needed: the backslash, the u, four hex digits and the
            // terminating NUL.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            text += escape;
        }
    }
    return text + "\"";
}

}  // namespace plat::res
