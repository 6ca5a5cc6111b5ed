// The bridge's two ATK parts that toolkits otherwise provide, without atk-bridge: the key event
// listeners, which hear each key as GTK fills it in and may consume it, and the announcer's
// notification, which turns showing with the text it says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/access/bridge_interface.h"
// After the program's headers (see atk_objects.h).
#include "platform/access/atk/announcer.h"
#include "platform/access/atk/key_listeners.h"

namespace plat::access::atk::test {

namespace {

struct Heard {
    std::vector<std::string> keys;  // "press keyval keycode state text".
    bool consume = false;
};

gint hear(AtkKeyEventStruct* event, gpointer data) {
    auto* heard = static_cast<Heard*>(data);
    heard->keys.push_back(std::string(event->type == ATK_KEY_EVENT_PRESS ? "press" : "release") +
                          " " + std::to_string(event->keyval) + " " +
                          std::to_string(event->keycode) + " " + std::to_string(event->state) +
                          " " + (event->string ? event->string : "(null)"));
    return heard->consume ? TRUE : FALSE;
}

TEST(KeyListeners, HearEveryKeyUntilRemovedAndAnyOfThemConsumesIt) {
    install_key_listener_functions(ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL)));
    EXPECT_FALSE(has_key_listeners());
    Heard first;
    Heard second;
    const guint first_id = atk_add_key_event_listener(hear, &first);
    const guint second_id = atk_add_key_event_listener(hear, &second);
    ASSERT_NE(first_id, 0u);
    ASSERT_NE(second_id, first_id);
    EXPECT_TRUE(has_key_listeners());

    KeyStroke stroke;
    stroke.symbol = 0xFF8D;
    stroke.code = 104;
    stroke.state = 16;
    stroke.time = 7;
    stroke.text = "KP_Enter";
    EXPECT_FALSE(deliver_key(stroke));
    second.consume = true;
    stroke.press = false;
    EXPECT_TRUE(deliver_key(stroke));
    const std::vector<std::string> expected{"press 65421 104 16 KP_Enter",
                                            "release 65421 104 16 KP_Enter"};
    EXPECT_EQ(first.keys, expected);
    EXPECT_EQ(second.keys, expected);

    atk_remove_key_event_listener(second_id);
    EXPECT_FALSE(deliver_key(stroke));
    EXPECT_EQ(second.keys.size(), 2u);
    atk_remove_key_event_listener(first_id);
    EXPECT_FALSE(has_key_listeners());
}

struct Shown {
    AtkObject* source = nullptr;
    int showing_events = 0;
};

// Catches every object's "state-change" signal: the notification is the one object the announcer
// makes, unknown until its first announcement names it.
gboolean showing_hook(GSignalInvocationHint*, guint, const GValue* values, gpointer data) {
    auto* shown = static_cast<Shown*>(data);
    if (std::string(g_value_get_string(&values[1])) == "showing" &&
        g_value_get_boolean(&values[2])) {
        shown->source = ATK_OBJECT(g_value_get_object(&values[0]));
        ++shown->showing_events;
    }
    return TRUE;
}

TEST(Announcer, ShowsANotificationNamedByEachText) {
    AtkObject* application = ATK_OBJECT(g_object_new(ATK_TYPE_OBJECT, nullptr));
    Shown shown;
    {
        Announcer announcer;
        const guint state_change = g_signal_lookup("state-change", ATK_TYPE_OBJECT);
        const gulong hook =
            g_signal_add_emission_hook(state_change, 0, showing_hook, &shown, nullptr);
        announcer.announce(application, "26.00円");
        ASSERT_NE(shown.source, nullptr);
        EXPECT_EQ(atk_object_get_role(shown.source), ATK_ROLE_NOTIFICATION);
        EXPECT_STREQ(atk_object_get_name(shown.source), "26.00円");
        EXPECT_EQ(atk_object_get_parent(shown.source), application);
        AtkStateSet* states = atk_object_ref_state_set(shown.source);
        EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_SHOWING));
        EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_VISIBLE));
        g_object_unref(states);
        // Each text shows it anew.
        announcer.announce(application, "52.00円");
        EXPECT_EQ(shown.showing_events, 2);
        EXPECT_STREQ(atk_object_get_name(shown.source), "52.00円");
        g_signal_remove_emission_hook(state_change, hook);
    }
    g_object_unref(application);
}

}  // namespace

}  // namespace plat::access::atk::test
