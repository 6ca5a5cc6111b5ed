// The accessible tree's rules that need no windows: which label names a field, and which events
// the difference between two moments makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/access/field_labels.h"
#include "platform/access/tree_changes.h"
#include "platform/text/unicode.h"

namespace plat::access::test {

namespace {

// A ControlBox here is a rectangle and two flags: the first marks a label, the second a field that
// wants a name. A button sets neither, so it neither gives a name nor gets one.
ControlBox label(int x, int y, int w, int h) {
    return {PixelRect{x, y, w, h}, true, false};
}
ControlBox field(int x, int y, int w, int h) {
    return {PixelRect{x, y, w, h}, false, true};
}
ControlBox button(int x, int y, int w, int h) {
    return {PixelRect{x, y, w, h}, false, false};
}

// The two lists run in parallel: expected[i] is the index in controls of the label that names
// control i, or empty when nothing names it. The order of controls matters, since the fallback
// rule looks at the control just before the field.
struct LabelCase {
    const char* what;
    std::vector<ControlBox> controls;
    std::vector<std::optional<std::size_t>> expected;
};

// Names the case in the test's name, rather than the bytes of the object.
void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.what;
}

class FieldLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(FieldLabels, NameEachFieldByTheRightLabel) {
    EXPECT_EQ(plat::access::field_labels(GetParam().controls), GetParam().expected)
        << GetParam().what;
}

const std::optional<std::size_t> kNone;

// In the calculator case the field at index 3 starts at row 29 and takes label 5, to its left at
// row 31; the field at index 4 starts at row 92 and takes label 7 at row 97. Template order alone
// would fail both, because the control just before each is another field. In the last case the
// field ends where the label begins, at row 14, so they share no row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldLabels,
    testing::Values(
        // The calculator's template order: OK, the power label, the three fields, then the other
        // labels. The platform's own rule would name only the power field.
        LabelCase{"calculator",
                  {button(66, 70, 50, 16), label(7, 7, 57, 8), field(69, 7, 48, 14),
                   field(69, 29, 48, 14), field(86, 92, 30, 14), label(7, 31, 50, 8),
                   label(7, 55, 46, 8), label(7, 97, 77, 8), label(69, 54, 48, 8)},
                  {kNone, kNone, 1, 5, 7, kNone, kNone, kNone, kNone}},
        LabelCase{"no label on the row: the static text just before it",
                  {label(0, 0, 40, 8), field(0, 20, 40, 14)},
                  {kNone, 0}},
        LabelCase{"nothing before the field is a label, nothing on its row: no name",
                  {label(0, 0, 40, 8), button(0, 10, 40, 14), field(0, 30, 40, 14)},
                  {kNone, kNone, kNone}},
        LabelCase{"a label to the right of the field does not name it",
                  {field(0, 0, 40, 14), label(50, 2, 40, 8)},
                  {kNone, kNone}},
        LabelCase{"of two labels on the row, the nearer names the field",
                  {label(0, 0, 30, 8), label(35, 0, 30, 8), field(70, 0, 40, 14)},
                  {kNone, kNone, 1}},
        LabelCase{"rows that only touch do not overlap",
                  {field(40, 0, 40, 14), label(0, 14, 30, 8)},
                  {kNone, kNone}}));

// --- Changes ---------------------------------------------------------------------------------

HWND handle(std::uintptr_t value) {
    // The number serves only as an identity to compare; no window stands behind it.
    return reinterpret_cast<HWND>(value);
}

// An application with one window (handle 1) holding the given controls (handles 2, 3, ...).
Snapshot tree(std::vector<AccessibleNode> controls, bool active = true) {
    // Nodes lie in one flat vector, and parent and children hold indices into it: 0 is the
    // application, 1 its window, and the controls follow from 2.
    Snapshot s;
    s.nodes.emplace_back();
    s.nodes[0].role = ControlRole::Application;
    AccessibleNode window;
    window.id = NodeId{handle(1)};
    window.parent = 0;
    window.role = ControlRole::Dialog;
    if (active) {
        window.states.add(State::Active);
    }
    s.nodes.push_back(window);
    s.nodes[0].children.push_back(1);
    for (AccessibleNode& control : controls) {
        control.parent = 1;
        // The size before the push is the index the control is about to get, so this must come
        // before the next line. The index goes to nodes[1] because the local window was copied
        // into the vector, and a child added to it now would be lost.
        s.nodes[1].children.push_back(s.nodes.size());
        s.nodes.push_back(std::move(control));
    }
    return s;
}

// The caret goes to the end of the text. Callers give the same id in both trees to make the two
// nodes one field at two moments.
AccessibleNode text_field(std::uintptr_t id, std::u32string text, bool focused = false) {
    AccessibleNode n;
    n.id = NodeId{handle(id)};
    n.role = ControlRole::Text;
    n.text = std::move(text);
    n.caret = n.text.size();
    if (focused) {
        n.states.add(State::Focused);
    }
    return n;
}

// One position serves all the expected events, because the removal and the insertion of one edit
// both happen at the first difference.
struct TextCase {
    std::u32string before;
    std::u32string after;
    std::vector<std::pair<ChangeKind, std::u32string>> expected;  // Text events only.
    std::size_t position;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << '"' << plat::text::utf32_to_utf8(c.before) << "\" to \""
         << plat::text::utf32_to_utf8(c.after) << '"';
}

class TextChanges : public testing::TestWithParam<TextCase> {};

TEST_P(TextChanges, AreOneRemovalAndOneInsertionAtTheFirstDifference) {
    const TextCase& c = GetParam();
    const auto changes = plat::access::changes_between(tree({text_field(2, c.before)}),
                                                       tree({text_field(2, c.after)}));
    std::vector<std::pair<ChangeKind, std::u32string>> text_events;
    for (const Change& change : changes) {
        if (change.kind == ChangeKind::TextInserted || change.kind == ChangeKind::TextRemoved) {
            text_events.emplace_back(change.kind, change.text);
            // Runs once for each text event, so the case without a change never tests its
            // position.
            EXPECT_EQ(change.position, c.position);
        }
    }
    EXPECT_EQ(text_events, c.expected);
}

// What the two texts share at the start and at the end stays out of the events. "1200" to "100"
// shares "1" in front and "00" behind, which leaves "2" removed at 1. "aa" to "aaa" shares both
// characters in front, so nothing is left for a suffix and one "a" is inserted at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextChanges,
    testing::Values(TextCase{U"", U"1000", {{ChangeKind::TextInserted, U"1000"}}, 0},
                    TextCase{U"10", U"100", {{ChangeKind::TextInserted, U"0"}}, 2},
                    TextCase{U"1200", U"100", {{ChangeKind::TextRemoved, U"2"}}, 1},
                    TextCase{U"26", U"", {{ChangeKind::TextRemoved, U"26"}}, 0},
                    TextCase{U"a円b",
                             U"a¥b",
                             {{ChangeKind::TextRemoved, U"円"}, {ChangeKind::TextInserted, U"¥"}},
                             1},
                    // Repeated characters: the suffix must not overlap the prefix.
                    TextCase{U"aa", U"aaa", {{ChangeKind::TextInserted, U"a"}}, 2},
                    TextCase{U"same", U"same", {}, 0}));

// A focused field whose characters [start, end) were selected, the caret at the end.
AccessibleNode selected_field(std::u32string text, std::size_t start, std::size_t end) {
    AccessibleNode n = text_field(2, std::move(text), true);
    n.selection_start = start;
    n.selection_end = end;
    // The start may be greater than the end: (2, 0) selects the first two characters backwards and
    // leaves the caret at 0.
    n.caret = end;
    return n;
}

// Unlike in TextCase, each expected event has its own position. The order of the events is
// compared too, so the removal has to come before the insertion.
struct ReplacementCase {
    const char* what;
    std::u32string before;
    std::size_t selection_start;
    std::size_t selection_end;
    std::u32string after;
    // Text events only, with their positions.
    std::vector<std::tuple<ChangeKind, std::size_t, std::u32string>> expected;
};

void PrintTo(const ReplacementCase& c, std::ostream* out) {
    *out << c.what;
}

class ReplacedSelections : public testing::TestWithParam<ReplacementCase> {};

TEST_P(ReplacedSelections, RemoveTheSelectedTextThenInsertWhatReplacedIt) {
    const ReplacementCase& c = GetParam();
    AccessibleNode after = text_field(2, c.after, true);
    const auto changes = plat::access::changes_between(
        tree({selected_field(c.before, c.selection_start, c.selection_end)}), tree({after}));
    std::vector<std::tuple<ChangeKind, std::size_t, std::u32string>> text_events;
    for (const Change& change : changes) {
        if (change.kind == ChangeKind::TextInserted || change.kind == ChangeKind::TextRemoved) {
            text_events.emplace_back(change.kind, change.position, change.text);
        }
    }
    EXPECT_EQ(text_events, c.expected);
}

constexpr auto kRemoved = ChangeKind::TextRemoved;
constexpr auto kInserted = ChangeKind::TextInserted;

// An edit counts as a replacement when the text outside the selection survives. "1000" with [1, 3)
// selected becomes "100": the first "1" and the last "0" remain, so "00" goes and the "0" between
// them is new, though removing a single "0" would give the same text. In the last case the text
// after the selection was "000" but the new text ends in "005", so the selection plays no part.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedSelections,
    testing::Values(
        // The least difference would be "20" removed at 1.
        ReplacementCase{"typed over the whole text",
                        U"120",
                        0,
                        3,
                        U"1",
                        {{kRemoved, 0, U"120"}, {kInserted, 0, U"1"}}},
        ReplacementCase{"typed over the middle",
                        U"1000",
                        1,
                        3,
                        U"100",
                        {{kRemoved, 1, U"00"}, {kInserted, 1, U"0"}}},
        ReplacementCase{"pasted over a part, longer",
                        U"26",
                        0,
                        1,
                        U"3006",
                        {{kRemoved, 0, U"2"}, {kInserted, 0, U"300"}}},
        ReplacementCase{"the selection deleted", U"1000", 0, 4, U"", {{kRemoved, 0, U"1000"}}},
        ReplacementCase{"selected backwards (the caret at its start)",
                        U"abc",
                        2,
                        0,
                        U"xc",
                        {{kRemoved, 0, U"ab"}, {kInserted, 0, U"x"}}},
        // The text around the selection changed: not a replacement, so the least difference.
        ReplacementCase{
            "an edit beside the selection", U"1000", 0, 1, U"10005", {{kInserted, 4, U"5"}}}));

TEST(TreeChanges, ASelectionChangeIsNewsButACaretMovingOrTheFocusLeavingIsNot) {
    const auto selection_changes = [](const AccessibleNode& before, const AccessibleNode& after) {
        const auto changes = plat::access::changes_between(tree({before}), tree({after}));
        return std::count_if(changes.begin(), changes.end(), [](const Change& change) {
            return change.kind == ChangeKind::SelectionChanged;
        });
    };
    AccessibleNode caret_at_1 = text_field(2, U"26", true);
    // Equal start and end make an empty selection, so from here to caret_at_2 only the caret
    // moves.
    caret_at_1.caret = caret_at_1.selection_start = caret_at_1.selection_end = 1;
    AccessibleNode caret_at_2 = caret_at_1;
    caret_at_2.caret = caret_at_2.selection_start = caret_at_2.selection_end = 2;
    EXPECT_EQ(selection_changes(caret_at_1, caret_at_2), 0);
    EXPECT_EQ(selection_changes(caret_at_2, selected_field(U"26", 0, 2)), 1);  // Ctrl+A
    EXPECT_EQ(selection_changes(selected_field(U"26", 0, 2), selected_field(U"26", 0, 1)), 1);
    // The same two characters are selected from the other end: the caret jumps from 2 to 0, but
    // the selected range is unchanged.
    EXPECT_EQ(selection_changes(selected_field(U"26", 0, 2), selected_field(U"26", 2, 0)), 0);
    EXPECT_EQ(selection_changes(selected_field(U"26", 0, 1), caret_at_2), 1);
    // Losing the focus hides the selection: that is no unselection.
    EXPECT_EQ(selection_changes(selected_field(U"26", 0, 2), text_field(2, U"26")), 0);
}

TEST(TreeChanges, FocusIsLostBeforeItIsGainedAndTheCaretFollowsTheText) {
    // The focus moves to field 3 in the same step in which that field gets "60", so one comparison
    // has to put all four events in order.
    const Snapshot before = tree({text_field(2, U"", true), text_field(3, U"")});
    const Snapshot after = tree({text_field(2, U""), text_field(3, U"60", true)});
    const auto changes = plat::access::changes_between(before, after);
    std::vector<std::pair<ChangeKind, NodeId>> order;
    for (const Change& change : changes) {
        order.emplace_back(change.kind, change.node);
    }
    const std::vector<std::pair<ChangeKind, NodeId>> expected{
        {ChangeKind::StateChanged, NodeId{handle(2)}},  // focused off
        {ChangeKind::StateChanged, NodeId{handle(3)}},  // focused on
        {ChangeKind::TextInserted, NodeId{handle(3)}},
        {ChangeKind::CaretMoved, NodeId{handle(3)}},
    };
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(changes[0].on);
    EXPECT_TRUE(changes[1].on);
    // text_field leaves the caret after "60", hence 2.
    EXPECT_EQ(changes[3].position, 2u);
}

TEST(TreeChanges, WindowsComeAndGoAndTheActiveOneIsAnnounced) {
    // Window 1 is built inactive because the second window takes over the active state.
    Snapshot two = tree({}, false);
    AccessibleNode about;
    about.id = NodeId{handle(9)};
    about.parent = 0;
    about.role = ControlRole::Dialog;
    about.states.add(State::Active);
    // The new window gets index 2 in nodes but first place among the application's children. The
    // size is its index only while it has not been pushed yet.
    two.nodes[0].children.insert(two.nodes[0].children.begin(), two.nodes.size());
    two.nodes.push_back(about);

    const auto opened = plat::access::changes_between(tree({}), two);
    // Only the first three events are fixed, and more may follow. With fewer, the assertion ends
    // the test before the indexing below.
    ASSERT_GE(opened.size(), 3u);
    EXPECT_EQ(opened[0].kind, ChangeKind::WindowCreated);
    EXPECT_EQ(opened[0].node, NodeId{handle(9)});
    EXPECT_EQ(opened[1].kind, ChangeKind::Deactivated);
    EXPECT_EQ(opened[1].node, NodeId{handle(1)});
    EXPECT_EQ(opened[2].kind, ChangeKind::Activated);
    EXPECT_EQ(opened[2].node, NodeId{handle(9)});

    // The same two moments the other way round. The closed window was active, yet no Deactivated
    // event stands between its destruction and the activation of window 1.
    const auto closed = plat::access::changes_between(two, tree({}));
    ASSERT_GE(closed.size(), 3u);
    EXPECT_EQ(closed[0].kind, ChangeKind::WindowDestroyed);
    EXPECT_EQ(closed[0].node, NodeId{handle(9)});
    EXPECT_EQ(closed[1].kind, ChangeKind::Activated);
    EXPECT_EQ(closed[1].node, NodeId{handle(1)});
}

TEST(TreeChanges, ALabelsNewTextIsANameChange) {
    AccessibleNode fee;
    fee.id = NodeId{handle(5)};
    fee.role = ControlRole::Label;
    fee.name = "料金";
    fee.text = U"料金";
    // The copy keeps the id, so the two nodes are one label at two moments.
    AccessibleNode computed = fee;
    computed.name = "26.00円";
    computed.text = U"26.00円";
    const auto changes = plat::access::changes_between(tree({fee}), tree({computed}));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes[0].kind, ChangeKind::NameChanged);
    EXPECT_EQ(changes[0].node, NodeId{handle(5)});
}

}  // namespace

}  // namespace plat::access::test
