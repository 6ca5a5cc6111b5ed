#pragma once

// The program's headers first (see atk_objects.h).
#include "platform/access/bridge_interface.h"
// Then ATK.
#include <atk/atk.h>

#include <map>

namespace plat::access::atk {

// The bridge's table of accessible objects: one per node of the program's current snapshot, made
// on first use and owned here, which the objects use to find their relatives. The bridge and, in
// process without atk-bridge, the tests and the fuzz target call the objects through it.
class ObjectTable {
public:
    explicit ObjectTable(ProgramSide& program) : program_(program) {}
    // Every object turns defunct: one that a screen reader still holds answers as one whose node
    // is gone.
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    ProgramSide& program() { return program_; }
    // The object of a node of the current snapshot (made on first use), or null when the node is
    // gone.
    AtkObject* object_for(NodeId id);
    // The object of a node, only if it was made; null otherwise.
    AtkObject* existing(NodeId id) const;
    // Objects whose nodes are gone from the current snapshot report the defunct state, turn
    // defunct and leave the table; atk-bridge drops its own references when it hears of it. Until
    // then they stay and answer as defunct objects do.
    void forget_gone();

private:
    ProgramSide& program_;
    std::map<NodeId, AtkObject*> objects_;
};

}  // namespace plat::access::atk
