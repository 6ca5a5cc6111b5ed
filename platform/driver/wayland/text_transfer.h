#pragma once

#include <wayland-client.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace plat::driver::wayland {

// Text handed between programs through a pipe, as the clipboard and the primary selection both
// do: the text types offered and accepted, and the transfers each way, each waiting a bounded
// time so that a slow or stuck program never stalls this one.
class TextTransfer {
public:
    // The text types, best first: what other programs offer and what ours offers.
    static constexpr std::array<const char*, 3> kTextTypes{"text/plain;charset=utf-8",
                                                           "UTF8_STRING", "text/plain"};

    // The place of `mime` in kTextTypes; kTextTypes.size() for any other type (or none).
    static int rank(const std::string& mime);

    // Asks for the text through `ask_into` (which hands the write end of a pipe to the owner,
    // as wl_data_offer.receive does), and reads it: at most a bounded size within a bounded time,
    // checked as outside input (received_text.h). Empty when nothing arrived.
    static std::string receive(wl_display* display, const std::function<void(int fd)>& ask_into);

    // Writes `text` into `fd`, which a reader asked for it through, and closes it.
    static void send(int fd, std::string_view text);
};

}  // namespace plat::driver::wayland
