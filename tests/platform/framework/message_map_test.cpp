// Message-map lookup and dispatch, on command targets without windows: own entries before the
// base's, table order within a map, commands matched by identifier and notification code, and
// each handler shape receiving its arguments and giving its result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/cmd_target.h"

namespace plat::framework::test {

namespace {

// The handlers log their calls here in order, and the tests compare the whole list, so an extra
// call fails a test just as a missing one does.
std::vector<std::string> g_calls;

class BaseTarget : public CCmdTarget {
public:
    // Hands the map to the lookup functions, which return an entry without running it; the test
    // then calls the entry's thunk itself.
    const plat::framework::MessageMap* map() const { return GetMessageMap(); }

    void OnPaint() { g_calls.push_back("Base::OnPaint"); }
    void OnTen() { g_calls.push_back("Base::OnTen"); }
    void OnEleven() { g_calls.push_back("Base::OnEleven"); }
    void OnElevenAgain() { g_calls.push_back("Base::OnElevenAgain"); }
    virtual void OnVirtual() { g_calls.push_back("Base::OnVirtual"); }
    // Both arguments go into the log as decimal numbers, so the test sees their values and sign as
    // well as the call.
    void OnSysCommand(UINT id, LPARAM position) {
        g_calls.push_back("Base::OnSysCommand " + std::to_string(id) + " " +
                          std::to_string(position));
    }
    // Logs nothing: the handle itself is the evidence, and must come back as the thunk's numeric
    // result.
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(std::uintptr_t{0x1234}); }
    // The factor keeps the arguments apart: 3 and 4 give 304, while swapped they would give 403.
    LRESULT OnUserMessage(WPARAM wparam, LPARAM lparam) {
        return static_cast<LRESULT>(wparam) * 100 + lparam;
    }

    DECLARE_MESSAGE_MAP()
};

// Identifier 11 has two rows on purpose: the first must win, and OnElevenAgain must stay out of
// the log. Changing the order of these rows changes what the tests expect.
BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
ON_WM_PAINT()
ON_COMMAND(10, &BaseTarget::OnTen)
ON_COMMAND(11, &BaseTarget::OnEleven)
ON_COMMAND(11, &BaseTarget::OnElevenAgain)
ON_COMMAND(20, &BaseTarget::OnVirtual)
ON_WM_SYSCOMMAND()
ON_WM_QUERYDRAGICON()
ON_MESSAGE(WM_USER + 7, &BaseTarget::OnUserMessage)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    void OnTenDerived() { g_calls.push_back("Derived::OnTen"); }
    void OnClicked() { g_calls.push_back("Derived::OnClicked"); }
    void OnVirtual() override { g_calls.push_back("Derived::OnVirtual"); }

    DECLARE_MESSAGE_MAP()
};

// Identifier 10 repeats one of the base's to hide it, and 12 exists in this map alone, so it shows
// whether a search has entered the derived map.
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
ON_COMMAND(10, &DerivedTarget::OnTenDerived)
ON_BN_CLICKED(12, &DerivedTarget::OnClicked)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    // The log is global and outlives each fixture, so calls from an earlier test would otherwise
    // count in the next one.
    void SetUp() override { g_calls.clear(); }
    DerivedTarget derived_;
    BaseTarget base_;
};

TEST_F(MessageMapTest, CommandsSearchTheClassBeforeItsBaseAndStopAtTheFirstMatch) {
    struct Case {
        UINT id;
        int code;
        BOOL handled;
        const char* call;
    };
    const Case cases[] = {
        {10, 0, TRUE, "Derived::OnTen"},  // The derived entry hides the base's.
        {11, 0, TRUE, "Base::OnEleven"},  // Not in the derived map: the base's, first row.
        {12, BN_CLICKED, TRUE, "Derived::OnClicked"},
        {12, static_cast<int>(EN_CHANGE), FALSE, ""},  // Same control, other notification.
        {13, 0, FALSE, ""},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so each case needs its own empty log.
        g_calls.clear();
        EXPECT_EQ(derived_.OnCmdMsg(c.id, c.code), c.handled) << c.id;
        EXPECT_EQ(g_calls,
                  c.handled ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.id;
    }
}

TEST_F(MessageMapTest, TheBaseObjectNeverReachesDerivedEntries) {
    // The same identifier gives Derived::OnTen on derived_; here the search starts at the base's
    // map and goes upwards from there.
    EXPECT_TRUE(base_.OnCmdMsg(10, 0));
    EXPECT_FALSE(base_.OnCmdMsg(12, BN_CLICKED));
    EXPECT_EQ(g_calls, std::vector<std::string>{"Base::OnTen"});
}

// The base's row holds a pointer to a virtual member, and a call through such a pointer goes by
// the object's real type. One row therefore gives two different calls.
TEST_F(MessageMapTest, AVirtualHandlerNamedInTheBaseMapRunsTheOverride) {
    EXPECT_TRUE(derived_.OnCmdMsg(20, 0));
    EXPECT_TRUE(base_.OnCmdMsg(20, 0));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Derived::OnVirtual", "Base::OnVirtual"}));
}

TEST_F(MessageMapTest, WindowMessagesReachTheirHandlersWithArgumentsAndResults) {
    const auto* paint = find_message_entry(derived_.map(), WM_PAINT);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->thunk(derived_, 0, 0), 0);

    const auto* sys_command = find_message_entry(derived_.map(), WM_SYSCOMMAND);
    ASSERT_NE(sys_command, nullptr);
    // 0xF061 is 61537 in decimal: the low four bits of the command must arrive unmasked, and -5
    // must keep its sign.
    sys_command->thunk(derived_, 0xF061, -5);

    const auto* drag_icon = find_message_entry(derived_.map(), WM_QUERYDRAGICON);
    ASSERT_NE(drag_icon, nullptr);
    EXPECT_EQ(drag_icon->thunk(derived_, 0, 0), 0x1234);

    const auto* user = find_message_entry(derived_.map(), WM_USER + 7);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->thunk(derived_, 3, 4), 304);

    // Two calls are logged for four thunks, because the drag icon and user message handlers answer
    // through their results alone.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Base::OnPaint", "Base::OnSysCommand 61537 -5"}));
}

TEST_F(MessageMapTest, MessagesWithoutEntriesAndCommandsAsMessagesFindNothing) {
    EXPECT_EQ(find_message_entry(derived_.map(), WM_CLOSE), nullptr);
    // Commands are matched by identifier and code only, never as a plain message.
    EXPECT_EQ(find_message_entry(derived_.map(), WM_COMMAND), nullptr);
    // Both maps have a row for 10, but it answers to code 0, so code 1 must find neither.
    EXPECT_EQ(find_command_entry(derived_.map(), 10, 1), nullptr);
}

}  // namespace

}  // namespace plat::framework::test
