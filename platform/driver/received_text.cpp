#include "platform/driver/received_text.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace plat::driver {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is
// ill-formed (a stray continuation byte, an overlong form, a surrogate, a value above U+10FFFF
// or a sequence cut short).
std::size_t sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // The second byte's range depends on the lead byte; the rest are plain continuations.
    struct Form {
        std::uint8_t lead_low, lead_high;
        std::size_t length;
        std::uint8_t second_low, second_high;
    };
    constexpr Form kForms[] = {
        {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
        {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    const auto form = std::find_if(std::begin(kForms), std::end(kForms), [lead](const Form& f) {
        return lead >= f.lead_low && lead <= f.lead_high;
    });
    if (form == std::end(kForms) || text.size() < form->length || byte(1) < form->second_low ||
        byte(1) > form->second_high) {
        return 0;
    }
    for (std::size_t i = 2; i < form->length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return form->length;
}

}  // namespace

std::string received_text(std::string_view raw) {
    raw = raw.substr(0, std::min({raw.find('\0'), raw.size(), kGreatestReceivedText}));
    std::string text;
    text.reserve(raw.size());
    while (!raw.empty()) {
        const std::size_t length = sequence_length(raw);
        if (length == 0) {
            text += kReplacement;
            raw.remove_prefix(1);
        } else {
            text.append(raw.substr(0, length));
            raw.remove_prefix(length);
        }
    }
    assert(text.size() <= 3 * kGreatestReceivedText);
    return text;
}

}  // namespace plat::driver
