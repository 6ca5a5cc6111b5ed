#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/access/accessible_node.h"

namespace plat::access {

enum class ChangeKind {
    WindowCreated,    // A top-level window appeared (node: the window).
    WindowDestroyed,  // A top-level window is gone (node: the window, known only before).
    Deactivated,      // The window stopped being the active one.
    Activated,        // The window became the active one.
    StateChanged,     // `state` became `on`.
    NameChanged,      // The node's name is now the one in the later snapshot.
    TextRemoved,      // `text` was removed at `position`.
    TextInserted,     // `text` was inserted at `position`.
    CaretMoved,       // The caret is now at `position`.
};

// One event a screen reader hears. Positions count code points.
struct Change {
    ChangeKind kind = ChangeKind::StateChanged;
    NodeId node;
    State state = State::Enabled;
    bool on = false;
    std::size_t position = 0;
    std::u32string text;
};

inline Change make_change(ChangeKind kind, NodeId node) {
    Change change;
    change.kind = kind;
    change.node = node;
    return change;
}

// What happened between two snapshots, in the order a screen reader expects: windows destroyed
// and created, the old window deactivated and the new one activated, then per object its states
// (focus lost before focus gained), name, text and caret.
std::vector<Change> changes_between(const Snapshot& before, const Snapshot& after);

}  // namespace plat::access
