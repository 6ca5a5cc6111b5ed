#include "platform/access/atk/announcer.h"

#include <cassert>

namespace plat::access::atk {
namespace {

// ATK's own object keeps the role, name and parent it is given; this type adds the states of a
// shown notification, without which screen readers take it for a dead object.
AtkStateSet* notification_states(AtkObject*) {
    AtkStateSet* set = atk_state_set_new();
    atk_state_set_add_state(set, ATK_STATE_ENABLED);
    atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    atk_state_set_add_state(set, ATK_STATE_SHOWING);
    return set;
}

void notification_class_init(gpointer klass, gpointer) {
    ATK_OBJECT_CLASS(klass)->ref_state_set = notification_states;
}

GType notification_type() {
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "QuorvaneNotification", sizeof(AtkObjectClass), notification_class_init,
        sizeof(AtkObject), nullptr, GTypeFlags{});
    return type;
}

}  // namespace

Announcer::Announcer() : notification_(ATK_OBJECT(g_object_new(notification_type(), nullptr))) {
    atk_object_set_role(notification_, ATK_ROLE_NOTIFICATION);
}

Announcer::~Announcer() {
    atk_object_notify_state_change(notification_, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(notification_);
}

void Announcer::announce(AtkObject* parent, const std::string& utf8) {
    assert(!utf8.empty());
    atk_object_set_parent(notification_, parent);
    atk_object_set_name(notification_, utf8.c_str());
    // Each announcement shows the notification anew.
    atk_object_notify_state_change(notification_, ATK_STATE_SHOWING, TRUE);
}

}  // namespace plat::access::atk
