#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/types.h"
#include "platform/draw/surface.h"
#include "platform/window/control_role.h"

namespace plat::access {

// What an object is, as the window core describes it; the bridge tells screen readers the role of
// theirs that each one is.
using window::ControlRole;

// The role's name as AT-SPI spells it ("push button", "popup menu").
const char* role_name(ControlRole role);

enum class State : std::uint32_t {
    Enabled = 1u << 0,
    Sensitive = 1u << 1,
    Focusable = 1u << 2,
    Focused = 1u << 3,
    Editable = 1u << 4,
    SingleLine = 1u << 5,
    Default = 1u << 6,  // The dialog's default button.
    Active = 1u << 7,   // The active top-level window.
    Showing = 1u << 8,  // On screen: shown, every ancestor too, and not minimised.
    Visible = 1u << 9,  // The object's own visible flag.
    Selectable = 1u << 10,
    Selected = 1u << 11,  // A menu's highlighted item.
    Modal = 1u << 12,
};

// The states in a fixed order, for printing and for comparing sets.
inline constexpr State kAllStates[] = {
    State::Enabled,    State::Sensitive, State::Focusable, State::Focused, State::Editable,
    State::SingleLine, State::Default,   State::Active,    State::Showing, State::Visible,
    State::Selectable, State::Selected,  State::Modal,
};

// The state's name as AT-SPI spells it ("single-line").
const char* state_name(State state);

class StateSet {
public:
    bool has(State state) const { return (bits_ & static_cast<std::uint32_t>(state)) != 0; }
    void add(State state) { bits_ |= static_cast<std::uint32_t>(state); }
    void remove(State state) { bits_ &= ~static_cast<std::uint32_t>(state); }
    std::uint32_t bits() const { return bits_; }
    bool operator==(const StateSet&) const = default;

private:
    std::uint32_t bits_ = 0;
};

// Names an object across snapshots: a window, or an item of a popup menu's window. The
// application is the null window.
struct NodeId {
    HWND window = nullptr;
    int item = -1;  // Index of a menu item in its popup, or -1 for the window itself.
    auto operator<=>(const NodeId&) const = default;
};

// One object of the accessible tree, as it was when the snapshot was taken. Texts are UTF-8 except
// `text`, whose positions (caret, selection) count Unicode code points as AT-SPI does.
struct AccessibleNode {
    NodeId id;
    std::optional<std::size_t> parent;  // Index in the snapshot; none for the application.
    std::vector<std::size_t> children;  // Indices in the snapshot, in order.
    ControlRole role = ControlRole::Unknown;
    std::string name;
    StateSet states;
    PixelRect extents;  // Screen pixels, frame included for a top-level window.
    // Fields and labels: the text as shown (a label's without its prefix marks).
    std::u32string text;
    std::size_t caret = 0;
    std::size_t selection_start = 0;  // Equal to selection_end when nothing is selected.
    std::size_t selection_end = 0;
    std::optional<NodeId> labelled_by;  // Fields: the label that names them.
    std::optional<NodeId> label_for;    // Labels: the field they name.
    std::string action;                 // "click" for what can be clicked, else empty.
    std::string key_binding;            // The action's key, as ATK writes it ("<Alt>a", "Return").
};

// The whole tree at one moment, in depth-first order: nodes[0] is the application, followed by
// each shown top-level window, topmost first, each followed by its descendants.
struct Snapshot {
    std::vector<AccessibleNode> nodes;

    const AccessibleNode* find(NodeId id) const;
    std::optional<std::size_t> index_of(NodeId id) const;
    std::size_t depth_of(std::size_t index) const;
};

}  // namespace plat::access
