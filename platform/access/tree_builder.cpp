#include "platform/access/tree_builder.h"

#include <strings.h>

#include <algorithm>

#include "platform/access/field_labels.h"
#include "platform/api/constants.h"
#include "platform/draw/classic/prefix_text.h"
#include "platform/text/access_key.h"
#include "platform/text/unicode.h"
#include "platform/window/controls/edit_control.h"
#include "platform/window/desktop.h"
#include "platform/window/menu/menu_introspection.h"
#include "platform/window/message_box.h"

namespace plat::access {
namespace {

using window::Desktop;
using window::Window;
namespace classic = draw::classic;

constexpr const char* kPopupMenuClass = "#32768";

bool class_is(const Window& w, const char* name) {
    return strcasecmp(w.window_class().name.c_str(), name) == 0;
}

Role control_role(const Window& control) {
    if (class_is(control, "Edit")) {
        return Role::Text;
    }
    if (class_is(control, "Button")) {
        return Role::PushButton;
    }
    if (class_is(control, "Static")) {
        return (control.style() & SS_TYPEMASK) == SS_ICON ? Role::Icon : Role::Label;
    }
    return Role::Unknown;
}

Role top_level_role(const Window& top) {
    if (class_is(top, kPopupMenuClass)) {
        return Role::PopupMenu;
    }
    if (top.dialog()) {
        return window::MessageBoxDialog::is_message_box(top.handle()) ? Role::Alert : Role::Dialog;
    }
    return Role::Frame;
}

// "&File\tCtrl+F" -> "File": what a menu item or button reads as, without marks or shortcut.
std::u32string shown_text(std::u32string_view text, classic::PrefixMode mode) {
    std::u32string shown = classic::strip_prefix(text, mode).shown;
    const auto tab = shown.find(U'\t');
    return tab == std::u32string::npos ? shown : shown.substr(0, tab);
}

std::string access_key_binding(std::u32string_view text) {
    const std::optional<char32_t> key = text::access_key(text);
    return key ? "<Alt>" + text::utf32_to_utf8(std::u32string(1, *key)) : std::string();
}

void add_window_states(const Desktop& desktop, HWND handle, StateSet& states) {
    const Window& w = *desktop.window(handle);
    if (desktop.accepts_input(handle)) {
        states.add(State::Enabled);
        states.add(State::Sensitive);
    }
    if (w.is_visible()) {
        states.add(State::Visible);
    }
    const Window* top = desktop.window(desktop.top_level_of(handle));
    if (desktop.is_shown(handle) && top && !top->is_minimized()) {
        states.add(State::Showing);
    }
    if (desktop.focus() == handle) {
        states.add(State::Focused);
    }
}

void describe_control(const Desktop& desktop, const Window& control, AccessibleNode& node) {
    const std::u32string& text = control.text();
    switch (node.role) {
        case Role::Text: {
            node.text = text;
            if (const auto* edit = control.extra_as<window::controls::EditControl>()) {
                node.caret = edit->buffer().caret();
                node.selection_start = edit->buffer().selection_start();
                node.selection_end = edit->buffer().selection_end();
            }
            node.states.add(State::Focusable);
            node.states.add(State::SingleLine);
            if ((control.style() & ES_READONLY) == 0) {
                node.states.add(State::Editable);
            }
            break;
        }
        case Role::Label: {
            const bool literal = (control.style() & SS_NOPREFIX) != 0;
            node.text = shown_text(
                text, literal ? classic::PrefixMode::Literal : classic::PrefixMode::Hide);
            node.name = text::utf32_to_utf8(node.text);
            break;
        }
        case Role::PushButton: {
            node.name = text::utf32_to_utf8(shown_text(text, classic::PrefixMode::Hide));
            node.action = "click";
            node.key_binding = access_key_binding(text);
            if ((control.style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                node.states.add(State::Default);
                if (node.key_binding.empty()) {
                    node.key_binding = "Return";
                }
            }
            node.states.add(State::Focusable);
            break;
        }
        default:
            if ((control.style() & WS_TABSTOP) != 0) {
                node.states.add(State::Focusable);
            }
            break;
    }
    add_window_states(desktop, control.handle(), node.states);
}

class Builder {
public:
    Builder(const Desktop& desktop, Snapshot& out) : desktop_(desktop), out_(out) {}

    void add_top_level(HWND handle) {
        const Window& top = *desktop_.window(handle);
        const std::size_t index = add_node(0, NodeId{handle});
        AccessibleNode& node = out_.nodes[index];
        node.role = top_level_role(top);
        node.extents = desktop_.screen_rect(handle);
        add_window_states(desktop_, handle, node.states);
        if (desktop_.active() == handle) {
            node.states.add(State::Active);
        }
        if (node.role == Role::PopupMenu) {
            add_menu_items(index);
            return;
        }
        node.name = text::utf32_to_utf8(top.text());
        if (node.role == Role::Dialog || node.role == Role::Alert) {
            node.states.add(State::Modal);
        }
        add_controls(index, top);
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

    void add_controls(std::size_t parent, const Window& top) {
        std::vector<ControlBox> boxes;
        std::vector<std::size_t> indices;
        for (HWND child : top.children()) {
            const Window* control = desktop_.window(child);
            if (!control || !control->is_visible()) {
                continue;
            }
            const std::size_t index = add_node(parent, NodeId{child});
            AccessibleNode& node = out_.nodes[index];
            node.role = control_role(*control);
            node.extents = desktop_.screen_rect(child);
            describe_control(desktop_, *control, node);
            boxes.push_back({control->bounds(), node.role == Role::Label, node.role == Role::Text});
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

    void add_menu_items(std::size_t parent) {
        const auto items = window::menu::open_menu_items();
        if (!items) {
            return;
        }
        for (std::size_t i = 0; i < items->size(); ++i) {
            const window::menu::OpenMenuItem& item = (*items)[i];
            const HWND menu = out_.nodes[parent].id.window;
            const std::size_t index = add_node(parent, NodeId{menu, static_cast<int>(i)});
            AccessibleNode& node = out_.nodes[index];
            node.extents = item.screen_rect;
            node.states.add(State::Visible);
            node.states.add(State::Showing);
            if (item.separator) {
                node.role = Role::Separator;
                continue;
            }
            node.role = Role::MenuItem;
            const std::u32string text = text::utf8_to_utf32(item.text);
            node.name = text::utf32_to_utf8(shown_text(text, classic::PrefixMode::Hide));
            node.key_binding = access_key_binding(text);
            node.states.add(State::Selectable);
            if (item.highlighted) {
                node.states.add(State::Selected);
                node.states.add(State::Focused);
            }
            if (!item.grayed) {
                node.states.add(State::Enabled);
                node.states.add(State::Sensitive);
                node.action = "click";
            }
        }
    }

    const Desktop& desktop_;
    Snapshot& out_;
};

// While a menu has a highlighted item, that item has the focus for screen readers, as in
// toolkits' menus; the control that keeps the keyboard focus under the menu has it again, and is
// announced again, when the menu closes.
void give_focus_to_menu_item(Snapshot& snapshot) {
    const auto item_focused = [](const AccessibleNode& node) {
        return node.role == Role::MenuItem && node.states.has(State::Focused);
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
    snapshot.nodes[0].role = Role::Application;
    snapshot.nodes[0].name = std::string(application_name);
    if (!Desktop::exists()) {
        return snapshot;
    }
    const Desktop& desktop = Desktop::instance();
    Builder builder(desktop, snapshot);
    for (HWND top : desktop.top_levels()) {
        const Window* w = desktop.window(top);
        if (w && w->is_visible()) {
            builder.add_top_level(top);
        }
    }
    give_focus_to_menu_item(snapshot);
    return snapshot;
}

}  // namespace plat::access
