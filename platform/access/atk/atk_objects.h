#pragma once

// The program's headers first: GLib's TRUE and FALSE macros would break the platform's own.
#include "platform/access/bridge_interface.h"
// Then ATK.
#include <atk/atk.h>

namespace plat::access::atk {

// The bridge's table of accessible objects, one per node of the program's tree, which the
// objects use to find their relatives.
class ObjectTable {
public:
    virtual ~ObjectTable() = default;
    virtual ProgramSide& program() = 0;
    // The object of a node of the current snapshot (made on first use; owned by the table), or
    // null when the node is gone.
    virtual AtkObject* object_for(NodeId id) = 0;
};

// Makes the object for a node, of the type that carries the node's interfaces: Component for
// all, Window for top-level windows, Action for buttons and menu items, Text for fields and
// labels, EditableText for fields. `table` outlives it. The caller owns the reference.
AtkObject* make_object(ObjectTable& table, NodeId id, Role role);

// The node an object stands for, or null when the node is gone.
const AccessibleNode* node_of(AtkObject* object);
NodeId id_of(AtkObject* object);

// ATK's name for a state.
AtkStateType atk_state(State state);

// After its node is gone: the object reports the defunct state and no longer reaches the table.
void mark_defunct(AtkObject* object);

}  // namespace plat::access::atk
