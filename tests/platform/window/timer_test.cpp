// Timers on the headless display's virtual clock: the order they fire in, killing them (also from
// their own handler), windows destroyed with timers set, and the message wait that a due timer
// ends.

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "desktop_fixture.h"

namespace plat::window::test {
namespace {

using namespace std::chrono_literals;

// What the timer windows saw: (timer id, clock in ms at dispatch).
std::vector<std::pair<UINT_PTR, long long>>& fired() {
    static std::vector<std::pair<UINT_PTR, long long>> log;
    return log;
}

// Set by a test: what a timer window does when its timer fires or it is destroyed.
UINT_PTR g_kill_on_fire = 0;  // Kills this timer of the window when any timer fires.
bool g_destroy_on_fire = false;
UINT_PTR g_set_on_destroy = 0;  // Sets this timer while the window is being destroyed.

LRESULT timer_window(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER) {
        fired().emplace_back(wparam, Desktop::instance().now().count());
        if (g_kill_on_fire != 0) {
            KillTimer(window, g_kill_on_fire);
        }
        if (g_destroy_on_fire) {
            DestroyWindow(window);
        }
        return 0;
    }
    if (message == WM_DESTROY && g_set_on_destroy != 0) {
        SetTimer(window, g_set_on_destroy, 10, nullptr);
    }
    return DefWindowProc(window, message, wparam, lparam);
}

class TimerTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        fired().clear();
        g_kill_on_fire = 0;
        g_destroy_on_fire = false;
        g_set_on_destroy = 0;
        WNDCLASS timer_class{};
        timer_class.lpfnWndProc = timer_window;
        timer_class.lpszClassName = "TimerWindow";
        ASSERT_NE(RegisterClass(&timer_class), 0);
        window_ = CreateWindowEx(0, "TimerWindow", "timers", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }

    // Moves the clock in steps of `step`, handling what is due after each.
    void run_for(std::chrono::milliseconds total, std::chrono::milliseconds step = 10ms) {
        for (auto passed = 0ms; passed < total; passed += step) {
            screen().advance(step);
            pump();
        }
    }

    HWND window_ = nullptr;
};

using Log = std::vector<std::pair<UINT_PTR, long long>>;

TEST_F(TimerTest, FireInOrderOfDueTimeThenOfSetting) {
    SetTimer(window_, 1, 30, nullptr);
    SetTimer(window_, 2, 20, nullptr);
    SetTimer(window_, 3, 20, nullptr);
    pump();
    EXPECT_TRUE(fired().empty()) << "nothing is due before the clock moves";
    run_for(60ms);
    EXPECT_EQ(fired(),
              (Log{{2, 20}, {3, 20}, {1, 30}, {2, 40}, {3, 40}, {1, 60}, {2, 60}, {3, 60}}));
}

TEST_F(TimerTest, ALateTimerFiresOnceAndKeepsItsPeriod) {
    SetTimer(window_, 7, 100, nullptr);
    screen().advance(1050ms);
    pump();
    EXPECT_EQ(fired(), (Log{{7, 1050}})) << "ten missed periods make one message";
    run_for(150ms);
    EXPECT_EQ(fired(), (Log{{7, 1050}, {7, 1150}}));
}

TEST_F(TimerTest, KillTimerStopsItAndSettingAgainRestartsThePeriod) {
    EXPECT_EQ(SetTimer(window_, 5, 50, nullptr), 5u);
    run_for(30ms);
    EXPECT_EQ(SetTimer(window_, 5, 50, nullptr), 5u);  // Restarted at 30: due at 80, not 50.
    run_for(60ms);
    EXPECT_EQ(fired(), (Log{{5, 80}}));
    EXPECT_TRUE(KillTimer(window_, 5));
    run_for(200ms);
    EXPECT_EQ(fired().size(), 1u);
    EXPECT_FALSE(KillTimer(window_, 5)) << "already gone";
    EXPECT_FALSE(KillTimer(window_, 99));
    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x1234), 1, 10, nullptr), 0u) << "no such window";
}

TEST_F(TimerTest, KilledInsideItsOwnHandlerOrBySiblingDueTogether) {
    SetTimer(window_, 1, 20, nullptr);
    SetTimer(window_, 2, 20, nullptr);
    g_kill_on_fire = 1;  // Timer 1 kills itself; timer 2, due at the same moment, kills 1 again.
    run_for(100ms);
    EXPECT_EQ(fired(), (Log{{1, 20}, {2, 20}, {2, 40}, {2, 60}, {2, 80}, {2, 100}}));

    fired().clear();
    KillTimer(window_, 2);
    SetTimer(window_, 3, 20, nullptr);
    SetTimer(window_, 4, 20, nullptr);
    g_kill_on_fire = 4;  // Timer 3 fires first and kills 4, which was due at the same moment.
    run_for(20ms);
    EXPECT_EQ(fired(), (Log{{3, 120}}));
}

TEST_F(TimerTest, ADestroyedWindowsTimersNeverFire) {
    // A timer set while the window is being destroyed, one set before, and one whose handler
    // destroys its own window.
    SetTimer(window_, 1, 20, nullptr);
    g_set_on_destroy = 2;
    DestroyWindow(window_);
    run_for(100ms);
    EXPECT_TRUE(fired().empty());
    EXPECT_FALSE(desktop().timers().next_due([](HWND) { return true; }).has_value());

    g_set_on_destroy = 0;
    g_destroy_on_fire = true;
    const HWND other = CreateWindowEx(0, "TimerWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                      nullptr, nullptr, nullptr);
    SetTimer(other, 3, 20, nullptr);
    run_for(100ms);
    EXPECT_EQ(fired().size(), 1u);
    EXPECT_FALSE(IsWindow(other));
}

UINT_PTR g_proc_calls = 0;
void count_calls(HWND, UINT, UINT_PTR, DWORD) {
    ++g_proc_calls;
}

TEST_F(TimerTest, ThreadTimersCallTheirProcedureAndNoForgedOne) {
    g_proc_calls = 0;
    const UINT_PTR first = SetTimer(nullptr, 0, 20, count_calls);
    const UINT_PTR second = SetTimer(nullptr, 0, 20, count_calls);
    ASSERT_NE(first, 0u);
    EXPECT_NE(first, second) << "each timer without a window gets its own identifier";
    run_for(40ms);
    EXPECT_EQ(g_proc_calls, 4u);
    // A WM_TIMER posted with a procedure in lParam is not a timer: nothing is called.
    PostMessage(window_, WM_TIMER, 99, reinterpret_cast<LPARAM>(&count_calls));
    KillTimer(nullptr, first);
    KillTimer(nullptr, second);
    pump();
    EXPECT_EQ(g_proc_calls, 4u);
}

TEST_F(TimerTest, AWaitingLoopWakesWhenTheClockReachesTheTimer) {
    SetTimer(window_, 9, 100, nullptr);
    // The clock moves in another thread while GetMessage waits; it must come back with the
    // timer, not sleep on.
    std::thread clock([this] {
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(1ms);
            screen().advance(10ms);
        }
    });
    MSG message{};
    ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
    clock.join();
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, 9u);
    EXPECT_GE(message.time, 100u);
}

}  // namespace
}  // namespace plat::window::test
