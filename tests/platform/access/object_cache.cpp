/*
 * Makes each ATK object at the first lookup of its node and returns the same pointer from then on,
 * until the destructor marks it defunct and drops the table's reference.
 */
#include "tests/platform/access/object_cache.h"

namespace plat::access::atk::test {

ObjectCache::~ObjectCache() {
    for (auto& [id, object] : objects_) {
        mark_defunct(object);
        g_object_unref(object);
    }
}

AtkObject* ObjectCache::object_for(NodeId id) {
    // The table comes before the snapshot, so a node that is gone still yields its object.
    if (const auto found = objects_.find(id); found != objects_.end()) {
        return found->second;
    }
    const AccessibleNode* node = program_.snapshot().find(id);
    if (!node) {
        return nullptr;
    }
    AtkObject* object = make_object(*this, id, node->role);
    objects_.emplace(id, object);
    return object;
}

}  // namespace plat::access::atk::test
