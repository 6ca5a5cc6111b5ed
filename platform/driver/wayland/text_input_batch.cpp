/*
 * Builds up to three events from one reused Event and leaves the composing flag in the caller's
 * variable for the next batch.
 */
#include "platform/driver/wayland/text_input_batch.h"

namespace plat::driver::wayland {

std::vector<Event> text_input_events(bool& composing, const std::string& preedit,
                                     const std::string& commit, NativeWindow window) {
    std::vector<Event> events;
    Event event;
    event.window = window;
    // No text has been set yet, so this event clears the composition; when only new uncommitted
    // text arrives, it is left out.
    if (composing && (preedit.empty() || !commit.empty())) {
        event.kind = EventKind::Composition;
        events.push_back(event);
        composing = false;
    }
    if (!commit.empty()) {
        event.kind = EventKind::Text;
        event.text = commit;
        events.push_back(event);
    }
    if (!preedit.empty()) {
        event.kind = EventKind::Composition;
        event.text = preedit;
        events.push_back(event);
        composing = true;
    }
    return events;
}

}  // namespace plat::driver::wayland
