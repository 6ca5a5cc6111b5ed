// The accessible tree of the real program on the headless display: roles, names, label
// relations and states of the calculator, the About box, the system menu and the help alert; and
// the service's side of the bridge (typing into a field, clicking OK, the events that follow)
// with a recording bridge in place of ATK.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/access/access_service.h"
#include "platform/access/tree_builder.h"
#include "platform/api/functions.h"
#include "platform/driver/driver.h"
#include "platform/window/introspection.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "tests/platform/access/recording_bridge.h"
#include "tests/platform/framework/headless_session.h"

namespace plat::access::test {

namespace {

using plat::framework::test::HeadlessSession;

// The largest size_t, passed as the end of a range so that it takes in a field's text whatever its
// length.
constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

// Builds a new snapshot at every call. Keep the result in a local while using nodes from it,
// because the helpers below return references and pointers into it.
Snapshot now() {
    return plat::access::take_snapshot("Quorvane");
}

// A window without a node fails the test but does not stop it: the caller gets an empty static
// node, so its further checks run and fail instead of following a null pointer. The reference is
// good as long as the snapshot lives.
const AccessibleNode& node_of(const Snapshot& snapshot, HWND window) {
    const AccessibleNode* node = snapshot.find(NodeId{window});
    if (!node) {
        ADD_FAILURE() << "no node for the window";
        static const AccessibleNode missing;
        return missing;
    }
    return *node;
}

// Looks in the active window, so the calculator's ids work here only while the calculator is
// active. With a box over it, use a handle fetched earlier or look the dialog up as check_states()
// does.
HWND control(int id) {
    return GetDlgItem(plat::window::introspection::active_window(), id);
}

// A node holds its children as indexes into the snapshot's nodes. The order is kept, and tests
// depend on it when they pick the last menu item or the first child.
std::vector<const AccessibleNode*> children_of(const Snapshot& snapshot, const AccessibleNode& n) {
    std::vector<const AccessibleNode*> out;
    for (std::size_t child : n.children) {
        out.push_back(&snapshot.nodes[child]);
    }
    return out;
}

// A test queues its steps with session.then() and then calls run_program(). What a key leads to is
// checked in a later step than the one that presses it, after the program has had its turn. Steps
// capture locals by reference, so these must live until run_program() returns.
class ProgramAccess : public testing::Test {
protected:
    // Alt is held across the Space, and its modifier is passed with both presses; this is what
    // opens the system menu of the active window.
    void alt_space() {
        session.display().key_down(VK_MENU, plat::driver::Modifier::Alt);
        session.display().press_key(VK_SPACE, plat::driver::Modifier::Alt);
        session.display().key_up(VK_MENU);
    }

    HeadlessSession session;
};

TEST_F(ProgramAccess, CalculatorFieldsAreNamedByTheLabelsOnTheirRows) {
    session.then([&] {
        const Snapshot s = now();
        ASSERT_EQ(s.nodes[0].role, ControlRole::Application);
        EXPECT_EQ(s.nodes[0].name, "Quorvane");
        ASSERT_EQ(s.nodes[0].children.size(), 1u);
        const AccessibleNode& dialog = s.nodes[s.nodes[0].children[0]];
        EXPECT_EQ(dialog.role, ControlRole::Dialog);
        EXPECT_EQ(dialog.name, "Quorvane");
        EXPECT_EQ(dialog.children.size(), 9u);

        // What the dialog holds on opening: the power and the minutes are empty, and the price
        // starts at 26.
        const struct {
            int id;
            const char* name;
            const char32_t* text;
        } fields[] = {{IDC_POWER, "消費電力(W)", U""},
                      {IDC_MINUTES, "利用時間(分)", U""},
                      {IDC_PRICE, "1kWhあたりの値段(円)", U"26"}};
        for (const auto& expected : fields) {
            const AccessibleNode& field = node_of(s, control(expected.id));
            EXPECT_EQ(field.role, ControlRole::Text);
            EXPECT_EQ(field.name, expected.name);
            EXPECT_EQ(field.text, expected.text);
            // The value is dereferenced next, so a missing label must stop here. A failed ASSERT
            // inside a lambda leaves this step only; the queued steps after it are not cancelled
            // by it.
            ASSERT_TRUE(field.labelled_by.has_value()) << expected.name;
            const AccessibleNode* label = s.find(*field.labelled_by);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->role, ControlRole::Label);
            EXPECT_EQ(label->name, expected.name);
            // The relation is checked both ways: the field leads to its label, and the label leads
            // back to the same field.
            EXPECT_EQ(label->label_for, field.id);
        }
        const AccessibleNode& fee = node_of(s, control(IDC_FEE));
        EXPECT_EQ(fee.role, ControlRole::Label);
        EXPECT_EQ(fee.name, "料金");
        // The fee is a label like those above, but it shows a result and names no field, so it
        // must carry no relation.
        EXPECT_FALSE(fee.label_for.has_value());
        const AccessibleNode& ok = node_of(s, control(IDOK));
        EXPECT_EQ(ok.role, ControlRole::PushButton);
        EXPECT_EQ(ok.name, "OK");
        EXPECT_EQ(ok.action, "click");
        EXPECT_EQ(ok.key_binding, "Return");
    });
    session.run_program(quorvane::res::program_resources());
}

// What is expected of one control's states. A state in neither list is not checked, so a case
// names just those that matter to it.
struct StateCase {
    int id;  // 0: the dialog itself.
    std::vector<State> present;
    std::vector<State> absent;
};

// Takes the last window of the list, which is the calculator even when the About box lies over it;
// control() would search the box instead. Id 0 stands for the dialog, as GetDlgItem finds only its
// children.
void check_states(const Snapshot& s, const std::vector<StateCase>& cases) {
    const HWND dialog = plat::window::introspection::windows().back();
    for (const StateCase& c : cases) {
        const AccessibleNode& n = node_of(s, c.id ? GetDlgItem(dialog, c.id) : dialog);
        for (State state : c.present) {
            EXPECT_TRUE(n.states.has(state))
                << "id " << c.id << " lacks " << plat::access::state_name(state);
        }
        for (State state : c.absent) {
            EXPECT_FALSE(n.states.has(state))
                << "id " << c.id << " has " << plat::access::state_name(state);
        }
    }
}

// Each step but the last checks what the keys before it led to and then presses the next: Tab,
// Alt+Space, the menu item's letter, Escape. Adding or dropping a key shifts what the later steps
// see.
TEST_F(ProgramAccess, StatesFollowFocusActivationAndTheModalAboutBox) {
    session.then([&] {
        check_states(now(),
                     {{0, {State::Active, State::Showing, State::Visible, State::Enabled}, {}},
                      {IDOK,
                       {State::Focused, State::Focusable, State::Default, State::Enabled,
                        State::Sensitive, State::Showing},
                       {State::Editable}},
                      {IDC_POWER,
                       {State::Editable, State::SingleLine, State::Focusable, State::Enabled},
                       {State::Focused, State::Default}},
                      {IDC_FEE, {State::Showing, State::Enabled}, {State::Focusable}}});
        // OK has the focus at the start, and Tab moves it from there to the power field.
        session.display().press_key(VK_TAB);
    });
    session.then([&] {
        check_states(now(), {{IDC_POWER, {State::Focused}, {}}, {IDOK, {}, {State::Focused}}});
        alt_space();
    });
    session.then([&] {
        const Snapshot s = now();
        // The open menu is a child of the application node and comes first, ahead of the
        // calculator.
        const AccessibleNode& menu = s.nodes[s.nodes[0].children[0]];
        ASSERT_EQ(menu.role, ControlRole::PopupMenu);
        const auto items = children_of(s, menu);
        // Stops a menu with fewer than two items here: size() - 2 is unsigned and would wrap round
        // to a huge index.
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items[items.size() - 2]->role, ControlRole::Separator);
        const AccessibleNode& about = *items.back();
        EXPECT_EQ(about.role, ControlRole::MenuItem);
        EXPECT_EQ(about.name, "バージョン情報 Quorvane(A)...");  // As shown, without "&".
        EXPECT_EQ(about.key_binding, "<Alt>a");
        EXPECT_EQ(about.action, "click");
        session.display().type_text("a");
    });
    session.then([&] {
        const Snapshot s = now();
        // The About box and the calculator under it are both in the tree, the box first.
        ASSERT_EQ(s.nodes[0].children.size(), 2u);
        const AccessibleNode& about = s.nodes[s.nodes[0].children[0]];
        EXPECT_EQ(about.role, ControlRole::Dialog);
        EXPECT_EQ(about.name, "バージョン情報 Quorvane");
        EXPECT_TRUE(about.states.has(State::Active));
        // Roles and names are gathered into one list and compared whole, so a missing, extra or
        // misplaced child fails the test too.
        std::vector<std::pair<ControlRole, std::string>> seen;
        for (const AccessibleNode* child : children_of(s, about)) {
            seen.emplace_back(child->role, child->name);
        }
        // The icon only decorates the box: it has no name to read, so it is left out.
        const std::vector<std::pair<ControlRole, std::string>> expected{
            {ControlRole::Label, "Quorvane Version 1.0"},
            {ControlRole::Label, "Copyright (C) 2026 Quorvane"},
            {ControlRole::PushButton, "OK"}};
        EXPECT_EQ(seen, expected);
        // The calculator under the box takes no input until the box closes.
        check_states(s, {{0, {State::Showing}, {State::Active, State::Enabled}}});
        session.display().press_key(VK_ESCAPE);
    });
    session.then([&] { check_states(now(), {{0, {State::Active, State::Enabled}, {}}}); });
    session.run_program(quorvane::res::program_resources());
}

// The wording of the message is left open: the test asks just that the alert has a name and a
// text, and that OK holds the focus, ready for the keyboard.
TEST_F(ProgramAccess, HelpFailureIsAnAlertWithItsTextAndOk) {
    session.then([&] { session.display().press_key(VK_F1); });
    session.then([&] {
        const Snapshot s = now();
        const AccessibleNode& alert = s.nodes[s.nodes[0].children[0]];
        EXPECT_EQ(alert.role, ControlRole::Alert);
        EXPECT_FALSE(alert.name.empty());  // The executable's name.
        const auto children = children_of(s, alert);
        ASSERT_EQ(children.size(), 2u);
        EXPECT_EQ(children[0]->role, ControlRole::Label);
        EXPECT_FALSE(children[0]->name.empty());
        EXPECT_EQ(children[1]->role, ControlRole::PushButton);
        EXPECT_TRUE(children[1]->states.has(State::Focused));
    });
    session.run_program(quorvane::res::program_resources());
}

// Searches the whole log for one change with this kind, window and exact text; order and repeats
// don't matter. Without a text it matches only a change whose text is empty, so to ask about
// inserted text the text must be given. Pass a copy of the log's tail to ask about one step.
bool published(const std::vector<Change>& log, ChangeKind kind, HWND window,
               const std::u32string& text = {}) {
    for (const Change& change : log) {
        if (change.kind == kind && change.node.window == window && change.text == text) {
            return true;
        }
    }
    return false;
}

TEST_F(ProgramAccess, ServiceTypesThroughTheFieldAndClicksOk) {
    // Declared before the service because the bridge keeps a reference to it and still writes to
    // it while the service shuts down.
    std::vector<Change> log;
    plat::access::ProgramSide* program = nullptr;
    // The factory passes the program's side out to the test, so that the steps can call it as a
    // screen reader's bridge would. The steps use that pointer while the service is alive.
    auto service =
        plat::access::AccessService::start_with("Quorvane", [&](plat::access::ProgramSide& side) {
            program = &side;
            return std::make_unique<RecordingBridge>(log);
        });
    ASSERT_NE(service, nullptr);
    session.hand_hooks(service->hooks());
    session.then([&] {
        // The range from 0 to kEnd replaces whatever the field holds, while the empty range 0 to 0
        // in the next call inserts at the start. Both fields are empty here, so the results are
        // "1000" and "60".
        EXPECT_TRUE(program->replace_text(NodeId{control(IDC_POWER)}, 0, kEnd, "1000"));
        EXPECT_TRUE(program->replace_text(NodeId{control(IDC_MINUTES)}, 0, 0, "60"));
        // Typed, so the field can undo it like any typing.
        EXPECT_EQ(SendMessage(control(IDC_POWER), EM_CANUNDO, 0, 0), TRUE);
        EXPECT_TRUE(published(log, ChangeKind::TextInserted, control(IDC_POWER), U"1000"));
        // The new text is in the snapshot within the same step, with no further turn of the
        // program needed.
        EXPECT_EQ(program->snapshot().find(NodeId{control(IDC_MINUTES)})->text, U"60");
        // Control characters are not typed.
        EXPECT_TRUE(program->replace_text(NodeId{control(IDC_PRICE)}, 2, 2, "\t7"));
        EXPECT_EQ(program->snapshot().find(NodeId{control(IDC_PRICE)})->text, U"26");
        // Only fields take text; only what can be clicked is clicked.
        EXPECT_FALSE(program->replace_text(NodeId{control(IDC_FEE)}, 0, 0, "1"));
        EXPECT_FALSE(program->do_action(NodeId{control(IDC_FEE)}));
        // Comes last in the step, since the click works out the fee from the fields filled above;
        // the next step reads it.
        EXPECT_TRUE(program->do_action(NodeId{control(IDOK)}));
    });
    session.then([&] {
        const HWND fee = control(IDC_FEE);
        // 1000 W for 60 minutes is 1 kWh, and at 26 yen per kWh that makes 26.00.
        EXPECT_EQ(program->snapshot().find(NodeId{fee})->name, "26.00円");
        EXPECT_TRUE(published(log, ChangeKind::NameChanged, fee));
        EXPECT_TRUE(program->grab_focus(NodeId{control(IDC_PRICE)}));
        EXPECT_EQ(plat::window::introspection::focus(), control(IDC_PRICE));
        // Selects the "2" of "26". The caret goes to the end of the selection, so it is at 1 as
        // well.
        EXPECT_TRUE(program->set_selection(NodeId{control(IDC_PRICE)}, 0, 1));
        const AccessibleNode* price = program->snapshot().find(NodeId{control(IDC_PRICE)});
        EXPECT_EQ(price->selection_start, 0u);
        EXPECT_EQ(price->selection_end, 1u);
        EXPECT_EQ(price->caret, 1u);
    });
    session.run_program(quorvane::res::program_resources());
    // The service's end announces that the windows are gone.
    service.reset();
    // Matched by kind alone, since the test keeps no window handle to compare with. The service
    // must be reset first, as its end is what publishes this.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const Change& c) { return c.kind == ChangeKind::WindowDestroyed; }));
}

// Gives the start and the end of the selection; equal offsets mean that nothing is selected.
std::pair<std::size_t, std::size_t> selection_of(const Snapshot& s, int id) {
    const AccessibleNode& field = node_of(s, control(id));
    return {field.selection_start, field.selection_end};
}

TEST_F(ProgramAccess, OnlyTheFocusedFieldShowsASelectionAndTypingOverItReplacesIt) {
    std::vector<Change> log;
    const auto service = plat::access::AccessService::start_with(
        "Quorvane",
        [&](plat::access::ProgramSide&) { return std::make_unique<RecordingBridge>(log); });
    session.hand_hooks(service->hooks());
    const auto ctrl_a = [&] {
        session.display().key_down(VK_CONTROL, plat::driver::Modifier::Ctrl);
        session.display().press_key('A', plat::driver::Modifier::Ctrl);
        session.display().key_up(VK_CONTROL);
    };
    session.then([&] {
        // Tab selects a field's whole text, and a field keeps its selection when it loses the
        // focus: the power and minutes fields keep theirs, out of sight, when the price has it.
        session.display().press_key(VK_TAB);
        session.display().type_text("1000");
        session.display().press_key(VK_TAB);
        session.display().type_text("60");
        // Both fields were empty when Tab first reached them, so there was nothing to select.
        // Going back to the power field and forward again enters each with its text in place, and
        // leaves "1000" and "60" selected behind the price field.
        session.display().press_key(VK_TAB, plat::driver::Modifier::Shift);
        session.display().press_key(VK_TAB);
        session.display().press_key(VK_TAB);
    });
    session.then([&] {
        const Snapshot s = now();
        ASSERT_EQ(plat::window::introspection::focus(), control(IDC_PRICE));
        // The hidden selections show as empty ranges at the end of the text: 4 to 4 for "1000" and
        // 2 to 2 for "60". The price field, which has the focus, shows its real one, 0 to 2 for
        // "26".
        EXPECT_EQ(selection_of(s, IDC_POWER), std::make_pair(std::size_t{4}, std::size_t{4}));
        EXPECT_EQ(selection_of(s, IDC_MINUTES), std::make_pair(std::size_t{2}, std::size_t{2}));
        EXPECT_EQ(selection_of(s, IDC_PRICE), std::make_pair(std::size_t{0}, std::size_t{2}));
        // Drops the selection that Tab made, so that Ctrl+A in the next step has a change to
        // publish.
        session.display().press_key(VK_END);
    });
    std::size_t before_ctrl_a = 0;
    session.then([&] {
        // Marks where the log stands before the keys, so that the next step looks at new changes
        // alone. An index stays good while the log grows; an iterator might not.
        before_ctrl_a = log.size();
        ctrl_a();
    });
    std::size_t before_typing = 0;
    session.then([&] {
        const HWND price = control(IDC_PRICE);
        const std::vector<Change> selecting(log.begin() + before_ctrl_a, log.end());
        EXPECT_TRUE(published(selecting, ChangeKind::SelectionChanged, price));
        before_typing = log.size();
        session.display().type_text("2");
    });
    session.then([&] {
        // "26" replaced by "2", not "6" removed.
        std::vector<std::tuple<ChangeKind, std::size_t, std::u32string>> edits;
        // Keeps the text edits and passes over other kinds of change, such as those of the
        // selection. Their order counts: "26" is removed at 0, then "2" is inserted at 0.
        // Comparing just the text before and after would suggest a single removal at 1.
        for (auto it = log.begin() + before_typing; it != log.end(); ++it) {
            if (it->kind == ChangeKind::TextRemoved || it->kind == ChangeKind::TextInserted) {
                edits.emplace_back(it->kind, it->position, it->text);
            }
        }
        const std::vector<std::tuple<ChangeKind, std::size_t, std::u32string>> expected{
            {ChangeKind::TextRemoved, 0, U"26"}, {ChangeKind::TextInserted, 0, U"2"}};
        EXPECT_EQ(edits, expected);
    });
    session.run_program(quorvane::res::program_resources());
}

TEST_F(ProgramAccess, DisabledCalculatorRefusesTypingAndClicks) {
    std::vector<Change> log;
    plat::access::ProgramSide* program = nullptr;
    const auto service =
        plat::access::AccessService::start_with("Quorvane", [&](plat::access::ProgramSide& side) {
            program = &side;
            return std::make_unique<RecordingBridge>(log);
        });
    session.hand_hooks(service->hooks());
    // Fetched in the first step, while the calculator is active. Once the alert is up, control()
    // would look for these ids in the alert.
    HWND power = nullptr;
    HWND ok = nullptr;
    session.then([&] {
        power = control(IDC_POWER);
        ok = control(IDOK);
        session.display().press_key(VK_F1);  // The help alert disables the calculator.
    });
    session.then([&] {
        EXPECT_FALSE(program->replace_text(NodeId{power}, 0, 0, "5"));
        EXPECT_FALSE(program->do_action(NodeId{ok}));
        // Read from the window itself and not from a snapshot, so this shows that the refused text
        // never reached the field.
        EXPECT_EQ(plat::window::introspection::text(power), "");
    });
    session.run_program(quorvane::res::program_resources());
}

}  // namespace

}  // namespace plat::access::test
