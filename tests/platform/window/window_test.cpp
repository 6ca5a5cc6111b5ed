/*
 * Exercises window handles, styles, activation, input, painting and idle waiting through the
 * Win32-style calls. In the WindowTest cases, windows of the "Recorder" class send each message
 * through one procedure, which appends it to the fixture's log_ by way of g_log. A test sets up
 * its windows, usually clears the log, acts through the API or through screen(), runs pump() where
 * events must be delivered, and then compares the log or the window state. The IdleTest cases skip
 * the fixture and start a Desktop of their own on a CountingDriver, to see how GetMessage waits.
 */
#include <gtest/gtest.h>

#include <vector>

#include <thread>

#include "desktop_fixture.h"
#include "platform/draw/classic/colors.h"
#include "platform/window/introspection.h"

namespace plat::window::test {
namespace {

// Every message a "Recorder" window gets, in order.
struct Received {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
// Set only between SetUp and TearDown. A window procedure is a plain function with no fixture to
// reach, so it finds the current test's log through this pointer.
std::vector<Received>* g_log = nullptr;
bool g_paint_validates = true;

// Logs before it handles, so a message sent from inside DefWindowProc is recorded after the one
// that caused it. The paint test relies on this when it expects WM_PAINT ahead of WM_ERASEBKGND.
LRESULT CALLBACK_recorder(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (g_log) {
        g_log->push_back({window, message, wparam, lparam});
    }
    if (message == WM_PAINT && !g_paint_validates) {
        return 0;  // Never validates: the platform must not repaint it forever.
    }
    return DefWindowProc(window, message, wparam, lparam);
}

class WindowTest : public DesktopTest {
public:
    void SetUp() override {
        DesktopTest::SetUp();
        g_log = &log_;
        // A test may have turned this off, and the flag is global, so each test starts by
        // restoring it.
        g_paint_validates = true;
        WNDCLASS recorder{};
        recorder.lpfnWndProc = &CALLBACK_recorder;
        recorder.lpszClassName = "Recorder";
        // A class background may be a system colour index plus one instead of a brush; the added
        // one keeps index 0 distinct from "no background".
        recorder.hbrBackground = reinterpret_cast<void*>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
        ASSERT_NE(RegisterClass(&recorder), 0);
    }
    void TearDown() override {
        // Cleared before the base teardown, so that messages sent while the desktop is taken down
        // are not logged.
        g_log = nullptr;
        DesktopTest::TearDown();
    }

    // Makes a 200 by 150 captioned popup. It stays hidden unless extra_style holds WS_VISIBLE,
    // which lets a test choose the moment of activation.
    HWND top(const char* title, int x, int y, DWORD extra_style = 0) {
        return CreateWindowEx(0, "Recorder", title,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | extra_style, x,
                              y, 200, 150, nullptr, nullptr, nullptr, nullptr);
    }
    HWND child(HWND parent, int id, int x, int y) {
        // For a WS_CHILD window the menu parameter carries the child's id, hence the cast.
        return CreateWindowEx(0, "Recorder", "", WS_CHILD | WS_VISIBLE, x, y, 40, 20, parent,
                              reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    }
    // Gives the matching messages in the order they arrived; the order of `kinds` plays no part.
    // It compares handle values only, so it also works for a window that has since been destroyed.
    std::vector<UINT> messages_to(HWND window, std::initializer_list<UINT> kinds) {
        std::vector<UINT> out;
        for (const Received& r : log_) {
            if (r.window == window &&
                std::find(kinds.begin(), kinds.end(), r.message) != kinds.end()) {
                out.push_back(r.message);
            }
        }
        return out;
    }

    std::vector<Received> log_;
};

TEST_F(WindowTest, StaleHandlesAreRefused) {
    const HWND window = top("x", 0, 0);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetWindowTextLength(window), 0);
    EXPECT_FALSE(SetWindowText(window, "y"));
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    const HWND reused = top("z", 0, 0);
    // The new window must not get the old handle value, or code still holding the stale handle
    // would reach the wrong window.
    EXPECT_NE(reused, window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234))));
    EXPECT_EQ(SendMessage(window, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(WindowTest, TheStyleWordCannotChangeStatesOrTheKindOfWindow) {
    const HWND window = top("w", 0, 0, WS_VISIBLE);
    // The new word leaves out WS_POPUP and WS_VISIBLE and asks for WS_CHILD and WS_DISABLED. All
    // four bits must stay as they were, while the plain WS_BORDER bit is taken over.
    SetWindowLongPtr(window, GWL_STYLE, WS_CHILD | WS_DISABLED | WS_BORDER);
    const auto style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
    EXPECT_EQ(style & (WS_CHILD | WS_POPUP | WS_VISIBLE | WS_DISABLED), WS_POPUP | WS_VISIBLE);
    EXPECT_NE(style & WS_BORDER, 0u);
    EXPECT_TRUE(IsWindowEnabled(window));
    POINT p{1, 1};
    EXPECT_TRUE(ClientToScreen(window, &p));
}

TEST_F(WindowTest, DestroyingSendsDestroyParentFirstAndNcDestroyChildFirst) {
    const HWND parent = top("p", 0, 0);
    const HWND kid = child(parent, 5, 0, 0);
    log_.clear();
    DestroyWindow(parent);
    std::vector<std::pair<HWND, UINT>> order;
    for (const Received& r : log_) {
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) {
            order.emplace_back(r.window, r.message);
        }
    }
    // The parent hears WM_DESTROY while its child still exists, and its WM_NCDESTROY comes last,
    // after the child is finished.
    EXPECT_EQ(
        order,
        (std::vector<std::pair<HWND, UINT>>{
            {parent, WM_DESTROY}, {kid, WM_DESTROY}, {kid, WM_NCDESTROY}, {parent, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(kid));
}

TEST_F(WindowTest, ActivationAndFocusMoveTogetherWithTheirMessages) {
    const HWND first = top("first", 0, 0);
    const HWND first_child = child(first, 1, 10, 10);
    ShowWindow(first, SW_SHOW);
    // Gives the first window a focused child, so that the return to it below can tell a remembered
    // focus from focus on the window itself.
    SetFocus(first_child);
    const HWND second = top("second", 300, 0);
    log_.clear();
    ShowWindow(second, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), second);
    // The second window has no child, so it takes the focus itself.
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(messages_to(first, {WM_NCACTIVATE, WM_ACTIVATE}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));
    EXPECT_EQ(messages_to(first_child, {WM_KILLFOCUS}), (std::vector<UINT>{WM_KILLFOCUS}));
    EXPECT_EQ(messages_to(second, {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}),
              (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));

    // Back to the first window: its focus comes back to the child it had.
    SetActiveWindow(first);
    EXPECT_EQ(GetFocus(), first_child);
    DestroyWindow(first);
    // Destroying the active window hands both activation and focus to the one that remains.
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
}

TEST_F(WindowTest, ADisabledWindowAndItsChildrenGetNoInput) {
    const HWND window = top("w", 100, 100, WS_VISIBLE);
    const HWND kid = child(window, 1, 0, 0);
    SetFocus(kid);
    EnableWindow(window, FALSE);
    // The child itself was never disabled; it loses the focus because its parent was, and SetFocus
    // cannot bring it back.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(kid), nullptr);
    log_.clear();
    POINT p{5, 5};
    // Turns the child's client point into screen coordinates, since the simulated mouse works on
    // the screen. The same point is clicked again once the window is enabled.
    ClientToScreen(kid, &p);
    screen().click(p.x, p.y);
    press('A');
    screen().type_text("x");
    pump();
    EXPECT_EQ(messages_to(kid, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR}).size(), 0u);
    // The click must not reach the parent in the child's place either, neither as a client nor as
    // a frame message.
    EXPECT_EQ(
        messages_to(window, {WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, WM_KEYDOWN, WM_SYSKEYDOWN}).size(),
        0u);

    EnableWindow(window, TRUE);
    screen().click(p.x, p.y);
    pump();
    EXPECT_EQ(messages_to(kid, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    const auto down = std::find_if(log_.begin(), log_.end(), [&](const Received& r) {
        return r.window == kid && r.message == WM_LBUTTONDOWN;
    });
    // The screen position has been turned back into the child's client coordinates, giving the 5,
    // 5 it began with.
    EXPECT_EQ(GET_X_LPARAM(down->lparam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down->lparam), 5);
}

TEST_F(WindowTest, KeysBecomeKeyAndCharacterMessages) {
    const HWND window = top("w", 0, 0, WS_VISIBLE);
    log_.clear();
    press(VK_RETURN);
    press('C', driver::Modifier::Ctrl);
    press('X', driver::Modifier::Alt);
    press('A');  // A plain letter makes no character by itself: the text path brings it.
    screen().type_text("a円");
    pump();
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const Received& r : log_) {
        // The range from WM_KEYDOWN to WM_SYSCHAR covers the key and character messages of both
        // the plain and the Alt kind.
        if (r.window == window && r.message >= WM_KEYDOWN && r.message <= WM_SYSCHAR) {
            seen.emplace_back(r.message, r.wparam);
        }
    }
    // Ctrl+C gives character 3, C's place in the alphabet, and Alt+X gives the system messages
    // with a lower-case x. The modifiers add no entries of their own. The typed 円 arrives as one
    // WM_CHAR holding its code point 0x5186, not as two code page bytes.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'},   {WM_KEYUP, VK_RETURN},
        {WM_KEYDOWN, 'C'},       {WM_CHAR, 3},      {WM_KEYUP, 'C'},
        {WM_SYSKEYDOWN, 'X'},    {WM_SYSCHAR, 'x'}, {WM_SYSKEYUP, 'X'},
        {WM_KEYDOWN, 'A'},       {WM_KEYUP, 'A'},   {WM_CHAR, 'a'},
        {WM_CHAR, 0x5186},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowTest, InvalidationErasesAndPaintsOnceAndIdleNeverRepaints) {
    const HWND window = top("w", 0, 0, WS_VISIBLE);
    // Gets the first paint of the newly shown window out of the way, so that the log holds only
    // what the invalidations cause.
    pump();
    log_.clear();
    InvalidateRect(window, nullptr, TRUE);
    // The two requests merge into one paint, and the FALSE here does not cancel the erase that the
    // first one asked for.
    InvalidateRect(window, nullptr, FALSE);
    pump();
    EXPECT_EQ(messages_to(window, {WM_PAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));

    // A procedure that never validates is validated for it after one WM_PAINT.
    g_paint_validates = false;
    log_.clear();
    InvalidateRect(window, nullptr, TRUE);
    pump();
    // The second pump would show a repeated WM_PAINT if the area were still marked invalid.
    pump();
    EXPECT_EQ(messages_to(window, {WM_PAINT}), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(WindowTest, TheScreenShowsTheFrameInTheActivationColours) {
    const HWND first = top("first", 10, 10, WS_VISIBLE);
    // Starts at x 400, clear of the first window, which ends at 210, so it cannot cover the pixel
    // that is sampled.
    const HWND second = top("second", 400, 10, 0);
    const auto caption_pixel = [&](HWND window) {
        MSG message;
        // Looks at the queue without removing anything, then presents, so that the screenshot
        // holds the current frame.
        PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        desktop().present_pending();
        const PixelRect r = introspection::screen_rect(window);
        // The layout counts from the window's own corner, so the screen position of the window is
        // added before the pixel is read.
        const FrameLayout layout = FrameMetrics::layout(
            r.width, r.height, window_from(window)->style(), window_from(window)->ex_style());
        // The caption's left edge, beside the icon: the gradient's first colour.
        return screen().screenshot().at(r.x + layout.caption.x,
                                        r.y + layout.caption.y + layout.caption.height - 1);
    };
    const draw::Pixel active = caption_pixel(first);
    ShowWindow(second, SW_SHOW);
    pump();
    const draw::Pixel inactive = caption_pixel(first);
    EXPECT_EQ(active, draw::classic::colors().active_caption);
    EXPECT_EQ(inactive, draw::classic::colors().inactive_caption);
    // Without this the two checks above would also pass if both captions had the same colour, and
    // would prove nothing about activation.
    EXPECT_NE(active, inactive);
    const std::string path = ::testing::TempDir() + "window_test_screen.png";
    EXPECT_TRUE(introspection::save_screenshot(path));
}

TEST_F(WindowTest, TheCloseBoxClosesOnlyWhenReleasedOverIt) {
    const HWND window = top("w", 50, 50, WS_VISIBLE);
    pump();
    const PixelRect r = introspection::screen_rect(window);
    const FrameLayout layout = FrameMetrics::layout(r.width, r.height, window_from(window)->style(),
                                                    window_from(window)->ex_style());
    // Three pixels in from the button's corner, so that the point lies inside it and not on its
    // edge.
    const int x = r.x + layout.close.x + 3;
    const int y = r.y + layout.close.y + 3;
    screen().mouse_down(x, y);
    // Released in the middle of the window: the press is dropped, and the button must not stay
    // marked as pressed.
    screen().mouse_up(r.x + r.width / 2, r.y + r.height / 2);
    pump();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(desktop().pressed_frame_button_of(window), HTNOWHERE);
    screen().click(x, y);
    pump();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowTest, FollowsTheWindowManagersMovesAndCloseRequests) {
    const HWND window = top("w", 50, 50, WS_VISIBLE);
    driver::Event moved;
    moved.kind = driver::EventKind::Moved;
    // Driver events name the driver's window, not the HWND, so the native handle is looked up
    // first.
    moved.window = window_from(window)->native_window();
    moved.x = 300;
    moved.y = 200;
    screen().inject(moved);
    pump();
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    // A move changes only the position; the width is still the 200 it was created with.
    EXPECT_EQ(r.right - r.left, 200);
    log_.clear();
    screen().request_close(window_from(window)->native_window());
    pump();
    // The request arrives as one WM_SYSCOMMAND, and passing that to DefWindowProc is what ends in
    // the window being destroyed.
    EXPECT_EQ(messages_to(window, {WM_SYSCOMMAND}), (std::vector<UINT>{WM_SYSCOMMAND}));
    EXPECT_FALSE(IsWindow(window));
}

// A driver that counts how the core waits: only the required core, every capability left at
// its default.
class CountingDriver final : public driver::Driver {
public:
    // The desktop takes ownership of this wrapper but not of `inner`, which must outlive it.
    // Keeping `inner` outside lets a test press keys while the desktop runs.
    explicit CountingDriver(driver::headless::HeadlessDriver& inner) : inner_(inner) {}
    int waits = 0;
    int polls = 0;
    bool lost = false;  // Every wait gives nothing, as a driver whose event source is gone.

    Result<driver::NativeWindow> create_window(const driver::WindowSpec& wanted) override {
        return inner_.create_window(wanted);
    }
    void destroy_window(driver::NativeWindow w) override { inner_.destroy_window(w); }
    void present(driver::NativeWindow w, const draw::Surface& i) override { inner_.present(w, i); }
    std::optional<driver::Event> wait_event(std::optional<std::chrono::milliseconds> t) override {
        ++waits;
        // When lost, it returns at once whatever the timeout, so a core that simply tried again
        // would spin.
        return lost ? std::nullopt : inner_.wait_event(t);
    }
    std::optional<driver::Event> poll_event() override {
        ++polls;
        return inner_.poll_event();
    }

private:
    driver::headless::HeadlessDriver& inner_;
};

TEST(IdleTest, GetMessageWaitsOnceInTheDriverInsteadOfPolling) {
    TestFontLibrary fonts;
    driver::headless::HeadlessDriver inner;
    auto counting = std::make_unique<CountingDriver>(inner);
    // Taken before the move below; the object itself stays where it is, so the reference holds
    // until Desktop::reset().
    CountingDriver& counter = *counting;
    Desktop::init(std::move(counting), fonts);
    const HWND window = CreateWindowEx(0, "Static", "w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                       nullptr, nullptr, nullptr, nullptr);
    MSG message;
    // Empties the queue of the messages from creating and showing the window, so that GetMessage
    // has to wait for the key.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&message);
    }
    // The key arrives from another thread while the program waits in GetMessage.
    counter.waits = 0;
    counter.polls = 0;
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        inner.key_down('Q');
    });
    ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
    typist.join();
    EXPECT_EQ(message.hwnd, window);
    EXPECT_EQ(message.message, WM_KEYDOWN);
    EXPECT_EQ(message.wParam, static_cast<WPARAM>('Q'));
    // One wait must span the whole 50 milliseconds. Waiting in short slices would raise this
    // count, and a busy loop would raise polls.
    EXPECT_EQ(counter.waits, 1);
    EXPECT_LE(counter.polls, 2);
    // Ends the desktop, and with it the counting driver, while `inner` and `fonts` still exist.
    Desktop::reset();
}

TEST(IdleTest, ADriverThatLostItsEventsEndsTheSessionInsteadOfSpinning) {
    TestFontLibrary fonts;
    driver::headless::HeadlessDriver inner;
    auto counting = std::make_unique<CountingDriver>(inner);
    counting->lost = true;
    Desktop::init(std::move(counting), fonts);
    MSG message;
    // GetMessage gives FALSE for WM_QUIT, so an ordinary message loop ends by itself when the
    // driver has no more events to give.
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    Desktop::reset();
}

}  // namespace
}  // namespace plat::window::test
