/*
 * Compares two snapshots of the accessible tree, pairing nodes by id, and lists the differences as
 * events. The passes append to one shared vector, so the order in which they run is the order of
 * the events. Windows come first, then states that went off, states that went on, and last the
 * contents of nodes found in both snapshots. Only the window pass walks the earlier snapshot, so a
 * control or menu item that disappears yields no event of its own. A listener that starts late is
 * served from a single snapshot instead, with no comparison.
 */
#include "platform/access/tree_changes.h"

#include <algorithm>
#include <utility>

namespace plat::access {
namespace {

// Passes direct children of the application, node 0. Menu items are out by their item index, which
// counts from 0, and controls by their parent. An open popup menu passes too, so opening one
// reports WindowCreated.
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
    // Two passes put Deactivated before Activated wherever the two windows stand in the tree. A
    // new window that is already active counts as not active before, so it gets both WindowCreated
    // and Activated; a destroyed one gets no Deactivated, as it is not in `after`.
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

// Handles one direction per call. The caller runs it with false and then true, so a control's loss
// of focus comes before another's gain even when the gaining one stands earlier in the tree.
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

// A field's selected characters as [first, second); every empty selection is the same, wherever
// the caret is.
std::pair<std::size_t, std::size_t> selected_range(const AccessibleNode& node) {
    // A selection may run backwards: start 7 and end 3 give {3, 7}. Equal ends give {0, 0}, so a
    // caret that moves from 4 to 9 with nothing selected is no selection change.
    const std::size_t start = std::min(node.selection_start, node.selection_end);
    const std::size_t end = std::max(node.selection_start, node.selection_end);
    return start == end ? std::pair<std::size_t, std::size_t>{} : std::pair{start, end};
}

void push_text_change(ChangeKind kind, NodeId node, std::size_t position, std::u32string text,
                      std::vector<Change>& out) {
    if (text.empty()) {
        return;
    }
    Change change = make_change(kind, node);
    change.position = position;
    change.text = std::move(text);
    out.push_back(change);
}

// When `now`'s text is `old`'s with its selection replaced (by typing, a paste or a deletion),
// the selected text removed and what replaced it inserted; false for any other edit. Only a
// focused field shows its selection, so only the selection the user saw can be replaced.
bool replaced_selection(const AccessibleNode& old, const AccessibleNode& now,
                        std::vector<Change>& out) {
    const std::u32string& a = old.text;
    const std::u32string& b = now.text;
    const auto [start, end] = selected_range(old);
    // Besides the empty selection, this turns away a range that ends past the text, for which the
    // unsigned subtractions below would wrap.
    if (start == end || end > a.size()) {
        return false;
    }
    // The length of the text outside the selection. With "100" selected in "pay 100 now" and "120"
    // typed, 8 characters are kept and the new text has 11, so 3 were inserted: "100" is removed
    // and "120" inserted at 4. The plain scan in text_changes would report only "0" becoming "2".
    const std::size_t kept = a.size() - (end - start);
    // The length test must come first: in a shorter text the kept head and tail would overlap, and
    // the tail's offset could wrap below zero.
    if (b.size() < kept || b.compare(0, start, a, 0, start) != 0 ||
        b.compare(b.size() - (a.size() - end), std::u32string::npos, a, end) != 0) {
        return false;
    }
    // Nothing is pushed before the checks have passed, so after a false result text_changes can
    // describe the edit itself without duplicates.
    push_text_change(ChangeKind::TextRemoved, now.id, start, a.substr(start, end - start), out);
    push_text_change(ChangeKind::TextInserted, now.id, start, b.substr(start, b.size() - kept),
                     out);
    return true;
}

// The edit between two texts: a replaced selection, else one removal and one insertion at the
// first difference.
void text_changes(const AccessibleNode& old, const AccessibleNode& now, std::vector<Change>& out) {
    const std::u32string& a = old.text;
    const std::u32string& b = now.text;
    if (a == b || replaced_selection(old, now, out)) {
        return;
    }
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // The suffix stops where the prefix ended, so no character counts twice. From "aa" to "aaa"
    // the prefix is 2 and the suffix 0, giving "a" inserted at 2; without the limit the length
    // computed below would wrap.
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    const auto edit = [&](ChangeKind kind, const std::u32string& text) {
        push_text_change(kind, now.id, prefix, text.substr(prefix, text.size() - prefix - suffix),
                         out);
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
        // A changed text reports the caret even if its position is the same: deleting forward at 3
        // leaves it at 3.
        if (node.role == ControlRole::Text &&
            (old->caret != node.caret || old->text != node.text)) {
            Change change = make_change(ChangeKind::CaretMoved, node.id);
            change.position = node.caret;
            out.push_back(change);
        }
        // A field that loses the focus hides its selection; screen readers would say that the
        // user unselected the text.
        const bool lost_focus = old->states.has(State::Focused) && !node.states.has(State::Focused);
        if (node.role == ControlRole::Text && selected_range(*old) != selected_range(node) &&
            !lost_focus) {
            out.push_back(make_change(ChangeKind::SelectionChanged, node.id));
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
    // The window's activation must precede the focus inside it, whatever their order in the tree,
    // hence two passes.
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
