#include "platform/access/atk/key_listeners.h"

#include <algorithm>
#include <vector>

namespace plat::access::atk {
namespace {

struct Listener {
    guint id;
    AtkKeySnoopFunc function;
    gpointer data;
};

struct Listeners {
    std::vector<Listener> all;
    guint last_id = 0;  // Ids start at 1: 0 tells atk-bridge that adding failed.
};

// AtkUtil's functions carry no object of ours, so the listeners belong to the module, which lives
// as long as the type system it registered. atk-bridge adds and removes them on the
// user-interface thread.
Listeners& installed() {
    static Listeners listeners;
    return listeners;
}

std::vector<Listener>& listeners() {
    return installed().all;
}

guint add_key_event_listener(AtkKeySnoopFunc function, gpointer data) {
    if (!function) {
        return 0;
    }
    const guint id = ++installed().last_id;
    listeners().push_back({id, function, data});
    return id;
}

void remove_key_event_listener(guint id) {
    std::erase_if(listeners(), [id](const Listener& l) { return l.id == id; });
}

}  // namespace

void install_key_listener_functions(AtkUtilClass* util) {
    util->add_key_event_listener = add_key_event_listener;
    util->remove_key_event_listener = remove_key_event_listener;
}

bool has_key_listeners() {
    return !listeners().empty();
}

bool deliver_key(const KeyStroke& stroke) {
    // As toolkits fill it; the string lives as long as the call.
    AtkKeyEventStruct event{};
    event.type = stroke.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = stroke.state;
    event.keyval = stroke.symbol;
    event.length = static_cast<gint>(stroke.text.size());
    event.string = const_cast<gchar*>(stroke.text.c_str());
    event.keycode = static_cast<guint16>(stroke.code);
    event.timestamp = stroke.time;
    bool consumed = false;
    // A copy: a listener may remove itself while it runs.
    const std::vector<Listener> current = listeners();
    for (const Listener& listener : current) {
        consumed = listener.function(&event, listener.data) != FALSE || consumed;
    }
    return consumed;
}

}  // namespace plat::access::atk
