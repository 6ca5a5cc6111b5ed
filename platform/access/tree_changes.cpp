#include "platform/access/tree_changes.h"

#include <algorithm>

namespace plat::access {
namespace {

bool is_window(const AccessibleNode& node) {
    return node.id.window != nullptr && node.id.item < 0 && node.parent == std::size_t{0};
}

void window_changes(const Snapshot& before, const Snapshot& after, std::vector<Change>& out) {
    for (const AccessibleNode& node : before.nodes) {
        if (is_window(node) && !after.find(node.id)) {
            out.push_back(make_change(ChangeKind::WindowDestroyed, node.id));
        }
    }
    for (const AccessibleNode& node : after.nodes) {
        if (is_window(node) && !before.find(node.id)) {
            out.push_back(make_change(ChangeKind::WindowCreated, node.id));
        }
    }
    for (const bool becoming_active : {false, true}) {
        for (const AccessibleNode& node : after.nodes) {
            const AccessibleNode* old = before.find(node.id);
            const bool was = old && old->states.has(State::Active);
            const bool is = node.states.has(State::Active);
            if (is_window(node) && was != is && is == becoming_active) {
                out.push_back(
                    make_change(is ? ChangeKind::Activated : ChangeKind::Deactivated, node.id));
            }
        }
    }
}

void state_changes(const Snapshot& before, const Snapshot& after, bool turning_on,
                   std::vector<Change>& out) {
    for (const AccessibleNode& node : after.nodes) {
        const AccessibleNode* old = before.find(node.id);
        const StateSet was = old ? old->states : StateSet{};
        for (const State state : kAllStates) {
            // A new object's states come with its creation; only its focus is news.
            if (!old && state != State::Focused) {
                continue;
            }
            if (was.has(state) != node.states.has(state) && node.states.has(state) == turning_on) {
                Change change = make_change(ChangeKind::StateChanged, node.id);
                change.state = state;
                change.on = turning_on;
                out.push_back(change);
            }
        }
    }
}

// The edit between two texts as one removal and one insertion at the first difference.
void text_changes(const AccessibleNode& old, const AccessibleNode& now, std::vector<Change>& out) {
    const std::u32string& a = old.text;
    const std::u32string& b = now.text;
    if (a == b) {
        return;
    }
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    const auto edit = [&](ChangeKind kind, const std::u32string& text) {
        if (text.size() > prefix + suffix) {
            Change change = make_change(kind, now.id);
            change.position = prefix;
            change.text = text.substr(prefix, text.size() - prefix - suffix);
            out.push_back(change);
        }
    };
    edit(ChangeKind::TextRemoved, a);
    edit(ChangeKind::TextInserted, b);
}

// A label that reads something new, on screen in the active window.
bool is_news(const Snapshot& now, const AccessibleNode& node) {
    return node.role == ControlRole::Label && !node.text.empty() &&
           node.states.has(State::Showing) && node.parent &&
           now.nodes[*node.parent].states.has(State::Active);
}

void content_changes(const Snapshot& before, const Snapshot& after, std::vector<Change>& out) {
    for (const AccessibleNode& node : after.nodes) {
        const AccessibleNode* old = before.find(node.id);
        if (!old) {
            continue;
        }
        if (old->name != node.name) {
            out.push_back(make_change(ChangeKind::NameChanged, node.id));
            if (is_news(after, node)) {
                Change change = make_change(ChangeKind::Announced, node.id);
                change.text = node.text;
                out.push_back(change);
            }
        }
        text_changes(*old, node, out);
        if (node.role == ControlRole::Text &&
            (old->caret != node.caret || old->text != node.text)) {
            Change change = make_change(ChangeKind::CaretMoved, node.id);
            change.position = node.caret;
            out.push_back(change);
        }
    }
}

}  // namespace

std::vector<Change> changes_between(const Snapshot& before, const Snapshot& after) {
    std::vector<Change> out;
    window_changes(before, after, out);
    state_changes(before, after, false, out);
    state_changes(before, after, true, out);
    content_changes(before, after, out);
    return out;
}

std::vector<Change> current_focus(const Snapshot& now) {
    std::vector<Change> out;
    for (const bool window_pass : {true, false}) {
        for (const AccessibleNode& node : now.nodes) {
            if (window_pass && is_window(node) && node.states.has(State::Active)) {
                out.push_back(make_change(ChangeKind::Activated, node.id));
            }
            if (!window_pass && node.states.has(State::Focused)) {
                Change change = make_change(ChangeKind::StateChanged, node.id);
                change.state = State::Focused;
                change.on = true;
                out.push_back(change);
            }
        }
    }
    return out;
}

}  // namespace plat::access
