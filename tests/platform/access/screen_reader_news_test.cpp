// What a screen reader hears of the program beyond the tree itself: the focus entering the system
// menu's items and coming back, the fee said after OK, and the window and focus told again to a
// screen reader that starts listening late.

#include <gtest/gtest.h>

#include <string>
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

class ScreenReaderNews : public testing::Test {
protected:
    ScreenReaderNews()
        : service_(AccessService::start_with("Quorvane", [this](ProgramSide& side) {
              program_ = &side;
              return std::make_unique<RecordingBridge>(log_);
          })) {
        session_.hand_hooks(service_->hooks());
    }

    // The names of the nodes that gained the focus since the last call, in order.
    std::vector<std::string> focused() {
        std::vector<std::string> names;
        for (const Change& change : log_) {
            if (change.kind == ChangeKind::StateChanged && change.state == State::Focused &&
                change.on) {
                const AccessibleNode* node = program_->snapshot().find(change.node);
                names.push_back(node ? node->name : "(gone)");
            }
        }
        log_.clear();
        return names;
    }

    std::vector<std::u32string> announced() {
        std::vector<std::u32string> texts;
        for (const Change& change : log_) {
            if (change.kind == ChangeKind::Announced) {
                texts.push_back(change.text);
            }
        }
        return texts;
    }

    HeadlessSession session_;
    std::vector<Change> log_;
    ProgramSide* program_ = nullptr;
    std::unique_ptr<AccessService> service_;
};

TEST_F(ScreenReaderNews, SystemMenuItemsTakeTheFocusAndGiveItBack) {
    session_.then([&] {
        log_.clear();
        session_.display().key_down(VK_MENU, driver::Modifier::Alt);
        session_.display().press_key(VK_SPACE, driver::Modifier::Alt);
        session_.display().key_up(VK_MENU);
    });
    session_.then([&] {
        EXPECT_EQ(focused(), std::vector<std::string>{"移動(M)"});
        // Only the highlighted item has the focus while the menu is open.
        int focused_nodes = 0;
        for (const AccessibleNode& node : take_snapshot("Quorvane").nodes) {
            focused_nodes += node.states.has(State::Focused) ? 1 : 0;
        }
        EXPECT_EQ(focused_nodes, 1);
        session_.display().press_key(VK_DOWN);
    });
    session_.then([&] {
        EXPECT_EQ(focused(), std::vector<std::string>{"最小化(N)"});
        session_.display().press_key(VK_ESCAPE);
    });
    // Closed: the button under the menu has the focus again.
    session_.then([&] { EXPECT_EQ(focused(), std::vector<std::string>{"OK"}); });
    session_.run_program(quorvane::res::program_resources());
}

TEST_F(ScreenReaderNews, TheFeeIsSaidWhenOkShowsIt) {
    session_.then([&] {
        log_.clear();
        session_.display().press_key(VK_RETURN);
    });
    session_.then([&] {
        EXPECT_EQ(announced(), std::vector<std::u32string>{U"0.00円"});
        session_.display().press_key(VK_F1);
    });
    session_.then([&] {
        log_.clear();
        // A label of a window under the help alert is no news: the user is elsewhere.
        const HWND calculator = plat::window::introspection::windows().back();
        SetWindowText(GetDlgItem(calculator, IDC_FEE), "x");
    });
    session_.then([&] {
        EXPECT_EQ(
            program_->snapshot()
                .find(NodeId{GetDlgItem(plat::window::introspection::windows().back(), IDC_FEE)})
                ->name,
            "x");
        EXPECT_TRUE(announced().empty());
    });
    session_.run_program(quorvane::res::program_resources());
}

TEST_F(ScreenReaderNews, CurrentFocusTellsTheActiveWindowThenTheFocus) {
    session_.then([&] {
        std::vector<std::pair<ChangeKind, std::string>> told;
        for (const Change& change : current_focus(program_->snapshot())) {
            told.emplace_back(change.kind, program_->snapshot().find(change.node)->name);
        }
        const std::vector<std::pair<ChangeKind, std::string>> expected{
            {ChangeKind::Activated, "Quorvane"}, {ChangeKind::StateChanged, "OK"}};
        EXPECT_EQ(told, expected);
    });
    session_.run_program(quorvane::res::program_resources());
}

}  // namespace

}  // namespace plat::access::test
