/*
 * Turns roles and states into fixed names by scanning constant tables, and answers lookups over a
 * snapshot's flat node list. Nodes refer to each other by index into that list, while callers hold
 * a NodeId, so index_of is the bridge between the two and find builds on it. Nothing here changes
 * a snapshot.
 */
#include "platform/access/accessible_node.h"

#include <iterator>

namespace plat::access {
namespace {

struct RoleName {
    ControlRole role;
    const char* name;
};

constexpr RoleName kRoleNames[] = {
    {ControlRole::Application, "application"},
    {ControlRole::Frame, "frame"},
    {ControlRole::Dialog, "dialog"},
    {ControlRole::Alert, "alert"},
    {ControlRole::PopupMenu, "popup menu"},
    {ControlRole::MenuItem, "menu item"},
    {ControlRole::Separator, "separator"},
    {ControlRole::Label, "label"},
    {ControlRole::Text, "text"},
    {ControlRole::PushButton, "push button"},
    {ControlRole::Icon, "icon"},
    {ControlRole::Unknown, "unknown"},
};

struct StateName {
    State state;
    const char* name;
};

constexpr StateName kStateNames[] = {
    {State::Enabled, "enabled"},       {State::Sensitive, "sensitive"},
    {State::Focusable, "focusable"},   {State::Focused, "focused"},
    {State::Editable, "editable"},     {State::SingleLine, "single-line"},
    {State::Default, "default"},       {State::Active, "active"},
    {State::Showing, "showing"},       {State::Visible, "visible"},
    {State::Selectable, "selectable"}, {State::Selected, "selected"},
    {State::Modal, "modal"},
};

// Compares only the counts: a state added to kAllStates stops the build until a row is added here
// too.
static_assert(std::size(kStateNames) == std::size(kAllStates));

}  // namespace

const char* role_name(ControlRole role) {
    for (const RoleName& entry : kRoleNames) {
        if (entry.role == role) {
            return entry.name;
        }
    }
    return "unknown";
}

const char* state_name(State state) {
    for (const StateName& entry : kStateNames) {
        if (entry.state == state) {
            return entry.name;
        }
    }
    // Rows match by equality, so a value combining two flags ends here, with an empty string
    // rather than null.
    return "";
}

const AccessibleNode* Snapshot::find(NodeId id) const {
    const auto index = index_of(id);
    // The pointer goes straight into `nodes`, so it dangles once that vector is replaced or
    // reallocated.
    return index ? &nodes[*index] : nullptr;
}

std::optional<std::size_t> Snapshot::index_of(NodeId id) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

// Counts the parent links up to the node without one: nodes[0] gives 0, its child 1, a grandchild
// 2. `index` must be within `nodes`, as it is not checked.
std::size_t Snapshot::depth_of(std::size_t index) const {
    std::size_t depth = 0;
    for (auto parent = nodes[index].parent; parent; parent = nodes[*parent].parent) {
        ++depth;
    }
    return depth;
}

}  // namespace plat::access
