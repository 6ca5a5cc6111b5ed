#include "platform/access/tree_builder.h"

#include <algorithm>
#include <utility>

#include "platform/access/field_labels.h"
#include "platform/text/unicode.h"
#include "platform/window/introspection.h"

namespace plat::access {
namespace {

using window::ControlDescription;

std::string key_binding_of(std::optional<char32_t> key) {
    return key ? "<Alt>" + text::utf32_to_utf8(std::u32string(1, *key)) : std::string();
}

// The states every window has a say in, as its description gives them.
void add_window_states(const ControlDescription& description, StateSet& states) {
    const std::pair<bool, State> flags[] = {
        {description.enabled, State::Enabled},        {description.enabled, State::Sensitive},
        {description.focusable, State::Focusable},    {description.editable, State::Editable},
        {description.single_line, State::SingleLine}, {description.default_button, State::Default},
        {description.visible, State::Visible},        {description.showing, State::Showing},
        {description.focused, State::Focused},
    };
    for (const auto& [set, state] : flags) {
        if (set) {
            states.add(state);
        }
    }
}

// An icon without a name only decorates its window: screen readers would read it as an unnamed
// "icon", so it stays out of the tree, as toolkits leave out a decorative image.
bool is_decorative(const ControlDescription& description) {
    return description.role == ControlRole::Icon && description.text.empty();
}

void describe_control(const ControlDescription& description, AccessibleNode& node) {
    switch (node.role) {
        case ControlRole::Text:
            node.text = description.text;
            if (description.cursor) {
                node.caret = description.cursor->caret;
                // A field hides its selection while another control has the focus, and a screen
                // reader would read a hidden selection as selected text: without the focus, a
                // field exposes none, as toolkits' entries do.
                const bool shown = description.focused;
                node.selection_start = shown ? description.cursor->selection_start : node.caret;
                node.selection_end = shown ? description.cursor->selection_end : node.caret;
            }
            break;
        case ControlRole::Label:
            node.text = description.text;
            node.name = text::utf32_to_utf8(node.text);
            break;
        case ControlRole::PushButton:
            node.name = text::utf32_to_utf8(description.text);
            node.action = "click";
            node.key_binding = key_binding_of(description.access_key);
            if (description.default_button && node.key_binding.empty()) {
                node.key_binding = "Return";
            }
            break;
        default:
            break;
    }
    add_window_states(description, node.states);
}

class Builder {
public:
    explicit Builder(Snapshot& out) : out_(out) {}

    void add_top_level(HWND handle) {
        const std::optional<ControlDescription> description =
            window::introspection::describe(handle);
        if (!description) {
            return;
        }
        const std::size_t index = add_node(0, NodeId{handle});
        AccessibleNode& node = out_.nodes[index];
        node.role = description->role;
        node.extents = description->extents;
        add_window_states(*description, node.states);
        if (description->active) {
            node.states.add(State::Active);
        }
        if (node.role == ControlRole::PopupMenu) {
            add_menu_items(index, description->items);
            return;
        }
        node.name = text::utf32_to_utf8(description->text);
        if (node.role == ControlRole::Dialog || node.role == ControlRole::Alert) {
            node.states.add(State::Modal);
        }
        add_controls(index, handle);
    }

private:
    std::size_t add_node(std::size_t parent, NodeId id) {
        const std::size_t index = out_.nodes.size();
        out_.nodes.emplace_back();
        out_.nodes[index].id = id;
        out_.nodes[index].parent = parent;
        out_.nodes[parent].children.push_back(index);
        return index;
    }

    void add_controls(std::size_t parent, HWND top) {
        std::vector<ControlBox> boxes;
        std::vector<std::size_t> indices;
        for (HWND child : window::introspection::children(top)) {
            const std::optional<ControlDescription> description =
                window::introspection::describe(child);
            if (!description || !description->visible || is_decorative(*description)) {
                continue;
            }
            const std::size_t index = add_node(parent, NodeId{child});
            AccessibleNode& node = out_.nodes[index];
            node.role = description->role;
            node.extents = description->extents;
            describe_control(*description, node);
            // Screen rectangles: the controls of one window keep their places to one another.
            boxes.push_back({description->extents, node.role == ControlRole::Label,
                             node.role == ControlRole::Text});
            indices.push_back(index);
        }
        const auto labels = field_labels(boxes);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (!labels[i]) {
                continue;
            }
            AccessibleNode& field = out_.nodes[indices[i]];
            AccessibleNode& label = out_.nodes[indices[*labels[i]]];
            field.labelled_by = label.id;
            field.name = label.name;
            label.label_for = field.id;
        }
    }

    void add_menu_items(std::size_t parent, const std::vector<window::ItemDescription>& items) {
        const HWND menu = out_.nodes[parent].id.window;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const window::ItemDescription& item = items[i];
            const std::size_t index = add_node(parent, NodeId{menu, static_cast<int>(i)});
            AccessibleNode& node = out_.nodes[index];
            node.extents = item.extents;
            node.states.add(State::Visible);
            node.states.add(State::Showing);
            if (item.separator) {
                node.role = ControlRole::Separator;
                continue;
            }
            node.role = ControlRole::MenuItem;
            node.name = text::utf32_to_utf8(item.text);
            node.key_binding = key_binding_of(item.access_key);
            node.states.add(State::Selectable);
            if (item.highlighted) {
                node.states.add(State::Selected);
                node.states.add(State::Focused);
            }
            if (item.enabled) {
                node.states.add(State::Enabled);
                node.states.add(State::Sensitive);
                node.action = "click";
            }
        }
    }

    Snapshot& out_;
};

// While a menu has a highlighted item, that item has the focus for screen readers, as in
// toolkits' menus; the control that keeps the keyboard focus under the menu has it again, and is
// announced again, when the menu closes.
void give_focus_to_menu_item(Snapshot& snapshot) {
    const auto item_focused = [](const AccessibleNode& node) {
        return node.role == ControlRole::MenuItem && node.states.has(State::Focused);
    };
    if (std::none_of(snapshot.nodes.begin(), snapshot.nodes.end(), item_focused)) {
        return;
    }
    for (AccessibleNode& node : snapshot.nodes) {
        if (!item_focused(node)) {
            node.states.remove(State::Focused);
        }
    }
}

}  // namespace

Snapshot take_snapshot(std::string_view application_name) {
    Snapshot snapshot;
    snapshot.nodes.emplace_back();
    snapshot.nodes[0].role = ControlRole::Application;
    snapshot.nodes[0].name = std::string(application_name);
    // Without a desktop there are no windows: the application stands alone.
    Builder builder(snapshot);
    for (HWND top : window::introspection::windows(window::introspection::OpenMenu::Included)) {
        builder.add_top_level(top);
    }
    give_focus_to_menu_item(snapshot);
    return snapshot;
}

}  // namespace plat::access
