// The window core's side of the display: when and how it asks for native windows, what it does
// when the display refuses one, and how it runs on a driver that implements only the required
// core.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/introspection.h"

namespace plat::window::test {
namespace {

using namespace std::chrono_literals;

res::DialogTemplate box(DWORD visible) {
    return dialog_template(
        u"Box", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | visible,
        {item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 50, 14)});
}

INT_PTR CALLBACK_end_on_command(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND) {
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

class NativeWindowTest : public DesktopTest {
public:
    driver::headless::HeadlessDriver::WindowState native_of(HWND window) {
        const auto state = screen().window_state(window_from(window)->native_window());
        EXPECT_TRUE(state.has_value());
        return state.value_or(driver::headless::HeadlessDriver::WindowState{});
    }
};

TEST_F(NativeWindowTest, IsMadeWhenFirstShownWhereItIsShownAndNamesItsOwner) {
    // A window manager places a window from where its native window was made: a dialog centred
    // while hidden must get its native window at the centre, never at the template's position.
    const HWND main = create_dialog(box(0), nullptr, &CALLBACK_end_on_command, 0);
    EXPECT_EQ(window_from(main)->native_window(), 0u) << "no native window while hidden";
    MoveWindow(main, 100, 80, 300, 200, FALSE);
    ShowWindow(main, SW_SHOW);
    driver::headless::HeadlessDriver::WindowState state = native_of(main);
    EXPECT_EQ(state.created_at.x, 100);
    EXPECT_EQ(state.created_at.y, 80);
    EXPECT_EQ(state.moves, 0);
    EXPECT_EQ(state.owner, 0u);

    // A modal dialog over it, centred on it before it is shown.
    HWND dialog = nullptr;
    script({[&] {
        dialog = GetActiveWindow();
        state = native_of(dialog);
        press(VK_ESCAPE);
    }});
    DialogManager::run_modal(box(0), main, &CALLBACK_end_on_command, 0);
    ASSERT_NE(dialog, main);
    const PixelRect placed = introspection::screen_rect(main);
    EXPECT_EQ(state.created_at.x + state.created_at.width / 2, placed.x + placed.width / 2);
    EXPECT_EQ(state.moves, 0);
    EXPECT_EQ(state.owner, window_from(main)->native_window());
    EXPECT_EQ(state.role, driver::WindowRole::Normal);
}

TEST_F(NativeWindowTest, AWindowTheDisplayRefusesIsNotKept) {
    const HWND owner = CreateWindowEx(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                      nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    const struct {
        const char* how;
        std::function<bool()> shown;  // True when the window exists afterwards.
    } cases[] = {
        {"created visible",
         [] {
             return CreateWindowEx(0, "Static", "w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                   nullptr, nullptr, nullptr) != nullptr;
         }},
        {"shown later",
         [] {
             const HWND w = CreateWindowEx(0, "Static", "w", WS_POPUP, 0, 0, 50, 50, nullptr,
                                           nullptr, nullptr, nullptr);
             ShowWindow(w, SW_SHOW);
             return IsWindow(w) != FALSE;
         }},
        {"a modal dialog",
         [owner] {
             const INT_PTR result =
                 DialogManager::run_modal(box(0), owner, &CALLBACK_end_on_command, 0);
             return result != -1;
         }},
    };
    for (const auto& c : cases) {
        screen().refuse_next_window("the display has no room left");
        EXPECT_FALSE(c.shown()) << c.how;
        EXPECT_EQ(desktop().native_failure(), "the display has no room left") << c.how;
        EXPECT_EQ(introspection::windows(), std::vector<HWND>{owner}) << c.how;
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.how;
    }
}

// A driver with only the required core, every capability at its default.
class CoreOnlyDriver final : public driver::Driver {
public:
    explicit CoreOnlyDriver(driver::headless::HeadlessDriver& inner) : inner_(inner) {}
    Result<driver::NativeWindow> create_window(const driver::WindowSpec& wanted) override {
        return inner_.create_window(wanted);
    }
    void destroy_window(driver::NativeWindow w) override { inner_.destroy_window(w); }
    void present(driver::NativeWindow w, const draw::Surface& i) override { inner_.present(w, i); }
    std::optional<driver::Event> wait_event(std::optional<std::chrono::milliseconds> t) override {
        return inner_.wait_event(t);
    }
    std::optional<driver::Event> poll_event() override { return inner_.poll_event(); }

private:
    driver::headless::HeadlessDriver& inner_;
};

TEST(DriverDefaultsTest, TheCoreRunsOnADriverWithOnlyTheRequiredCalls) {
    TestFontLibrary fonts;
    driver::headless::HeadlessDriver inner;
    Desktop::init(std::make_unique<CoreOnlyDriver>(inner), fonts);
    driver::Driver& display = Desktop::instance().driver();
    // One screen, all of it usable; windows placed where asked; no popups or owner relation.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(introspection::work_area().height, 768);
    EXPECT_TRUE(display.places_windows());
    EXPECT_FALSE(display.has_popup_windows());
    EXPECT_FALSE(display.relates_owners());
    // The clipboard lives in the process; there is no input method to start.
    display.set_clipboard_text("料金 26.00円");
    EXPECT_EQ(display.clipboard_text(), "料金 26.00円");
    display.start_text_input(0, {});
    // No screen capture: a screenshot fails with a reason instead of writing nothing.
    const auto shot = introspection::screenshot();
    ASSERT_FALSE(shot.ok());
    EXPECT_FALSE(shot.error().message.empty());
    // The steady clock.
    const auto before = display.now();
    EXPECT_GE(display.now(), before);

    // A popup menu on such a display is an ordinary window: its role says so.
    const HWND dialog = create_dialog(box(WS_VISIBLE), nullptr, &CALLBACK_end_on_command, 0);
    driver::WindowRole role = driver::WindowRole::PopupMenu;
    int step = 0;
    inner.set_idle_hook([&] {
        if (step++ == 0) {
            inner.press_key(VK_SPACE, driver::Modifier::Alt);
            return true;
        }
        if (HWND popup = introspection::open_menu_window()) {
            role = inner.window_state(window_from(popup)->native_window())->role;
        }
        return false;
    });
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        if (!IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    EXPECT_EQ(role, driver::WindowRole::Normal);
    Desktop::reset();
}

TEST(HeadlessClockTest, StartsAtZeroAndMovesOnlyWhenAdvanced) {
    driver::headless::HeadlessDriver display;
    EXPECT_EQ(display.now(), 0ms);
    // A timeout runs on the virtual clock: one that has already passed ends the wait at once.
    EXPECT_FALSE(display.wait_event(0ms).has_value());
    EXPECT_EQ(display.now(), 0ms) << "waiting does not move the virtual clock";
    display.advance(1500ms);
    display.advance(250ms);
    EXPECT_EQ(display.now(), 1750ms);
}

}  // namespace
}  // namespace plat::window::test
