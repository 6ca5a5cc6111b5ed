#pragma once

#include <map>

#include "platform/access/atk/atk_objects.h"

namespace plat::access::atk::test {

// The bridge's table of ATK objects without atk-bridge, so that tests and the fuzz target call
// the objects in process as atk-bridge would: one object per node of the program's current
// snapshot, made on first use and owned here. Objects whose nodes are gone stay in the table and
// answer as defunct objects do.
class ObjectCache final : public ObjectTable {
public:
    explicit ObjectCache(ProgramSide& program) : program_(program) {}
    ~ObjectCache() override;
    ObjectCache(const ObjectCache&) = delete;
    ObjectCache& operator=(const ObjectCache&) = delete;

    ProgramSide& program() override { return program_; }
    AtkObject* object_for(NodeId id) override;

private:
    ProgramSide& program_;
    std::map<NodeId, AtkObject*> objects_;
};

}  // namespace plat::access::atk::test
