/*
 * Keeps one reference to each object it makes, keyed by node id, and gives it up when the node
 * leaves the snapshot or the table is destroyed.
 */
#include "platform/access/atk/object_table.h"

#include "platform/access/atk/atk_objects.h"

namespace plat::access::atk {

ObjectTable::~ObjectTable() {
    for (auto& [id, object] : objects_) {
        mark_defunct(object);
        g_object_unref(object);
    }
}

AtkObject* ObjectTable::object_for(NodeId id) {
    if (AtkObject* const made = existing(id)) {
        return made;
    }
    const AccessibleNode* node = program_.snapshot().find(id);
    if (!node) {
        return nullptr;
    }
    AtkObject* object = make_object(*this, id, node->role);
    objects_.emplace(id, object);
    return object;
}

AtkObject* ObjectTable::existing(NodeId id) const {
    const auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : found->second;
}

void ObjectTable::forget_gone() {
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (program_.snapshot().find(it->first)) {
            ++it;
            continue;
        }
        AtkObject* object = it->second;
        // Erased before the announcement, so a lookup made during it no longer finds the object;
        // the table's reference is dropped last, which keeps the object alive through both calls.
        it = objects_.erase(it);
        atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
        mark_defunct(object);
        g_object_unref(object);
    }
}

}  // namespace plat::access::atk
