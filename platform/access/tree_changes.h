#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/access/accessible_node.h"

namespace plat::access {

enum class ChangeKind {
    WindowCreated,     // A top-level window appeared (node: the window).
    WindowDestroyed,   // A top-level window is gone (node: the window, known only before).
    Deactivated,       // The window stopped being the active one.
    Activated,         // The window became the active one.
    StateChanged,      // `state` became `on`.
    NameChanged,       // The node's name is now the one in the later snapshot.
    TextRemoved,       // `text` was removed at `position`.
    TextInserted,      // `text` was inserted at `position`.
    CaretMoved,        // The caret is now at `position`.
    SelectionChanged,  // A field's selection is now the one in the later snapshot.
    // `text` is news to say at once: a label of the active window, such as the fee after OK, now
    // reads it. Screen readers ignore labels' name changes; what the program writes into a label
    // while the user works is the answer to what they did.
    Announced,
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
// (focus lost before focus gained), name, text, caret and selection. A field's text edit is one
// removal and one insertion at the first difference, except where the earlier snapshot's
// selection was replaced: then the whole selected text is removed and what took its place
// inserted, as the user did it.
std::vector<Change> changes_between(const Snapshot& before, const Snapshot& after);

// The events that tell a screen reader which window is active and what has the focus now, for one
// that starts listening after they happened: the active window's activation, then the focus.
std::vector<Change> current_focus(const Snapshot& now);

}  // namespace plat::access
