/*
 * Runs a small dialog through DialogManager::run_modal on the test desktop and checks how its loop
 * closes, nests, handles a quit request and responds to its caption. A test hands over its steps
 * before the blocking call starts, and the steps then drive the dialog with key presses, clicks
 * and posted messages. The dialog procedures write what they receive into a shared Record, which
 * the test compares once run_modal has returned. A script therefore has to finish with something
 * that ends the loop, such as Alt+F4 or a quit request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop_fixture.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu/menu_introspection.h"
#include "res/resource.h"

namespace plat::window::test {
namespace {

// Control id of the edit field. It differs from IDOK, so a focus check can tell a restored focus
// from one reset to the default button.
constexpr int kField = 1000;

// The main dialog passes true. The nested one passes false, so its template leaves WS_VISIBLE out
// and showing it is left to the modal run.
DWORD dialog_style(bool visible) {
    return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT |
           (visible ? WS_VISIBLE : 0);
}

res::DialogTemplate main_template() {
    return dialog_template(
        u"Main", dialog_style(true),
        {item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 70, 50, 16),
         item(kEditClassOrdinal, kField, u"", WS_TABSTOP, 69, 7, 48, 14)},
        123, 114);
}

res::DialogTemplate about_template() {
    return dialog_template(u"About", dialog_style(false),
                           {item(kButtonClassOrdinal, IDOK, u"OK",
                                 WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 7, 50, 16)},
                           235, 55);
}

// The dialog procedures' shared record.
struct Record {
    std::vector<WPARAM> system_commands;
    std::vector<INT_PTR> about_results;
    std::function<void(HWND)> on_about_open;
};
// The dialog procedures are plain functions and can't capture a test's state, so they reach the
// record through this pointer. They dereference it unchecked: a dialog may run only between SetUp
// and TearDown.
Record* g_record = nullptr;

// Ends with the id of the command it got, so run_modal returns IDOK for Return and IDCANCEL for
// Escape. The opening hook is optional, as a test that doesn't set it leaves an empty
// std::function.
INT_PTR CALLBACK_about(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        if (g_record->on_about_open) {
            g_record->on_about_open(dialog);
        }
        // TRUE lets the dialog manager give the focus to the first tab stop, here the OK button,
        // which the nesting test checks.
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
    }
    return FALSE;
}

// The main dialog: ends on Cancel, ignores OK, and opens the nested dialog on the system
// command whose masked value is IDM_ABOUTBOX; every other system command takes the default.
INT_PTR CALLBACK_main(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_SYSCOMMAND:
            // Stored before any decision and without masking, so a test sees the low bits as they
            // arrived and also the commands left to the default processing.
            g_record->system_commands.push_back(wparam);
            // The mask clears the low four bits, so IDM_ABOUTBOX | 0x3 opens the dialog just as
            // IDM_ABOUTBOX does.
            if ((wparam & 0xFFF0) == IDM_ABOUTBOX) {
                // The call runs a second loop inside this handler and returns when the nested
                // dialog has ended. The result is appended only then, so later script steps run
                // while this message is still being handled.
                g_record->about_results.push_back(
                    DialogManager::run_modal(about_template(), dialog, &CALLBACK_about, 0));
                return TRUE;
            }
            // FALSE hands the command to the default processing. Returning TRUE here would swallow
            // SC_CLOSE, and the dialog would stay open.
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wparam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

class ModalTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        g_record = &record_;
    }
    void TearDown() override {
        // Cleared while record_ still exists, so the pointer doesn't outlive the fixture object
        // that owns the record.
        g_record = nullptr;
        DesktopTest::TearDown();
    }

    // The script must be set first, because run_modal doesn't return until the dialog has ended.
    INT_PTR run_main(std::vector<std::function<void()>> steps) {
        script(std::move(steps));
        return DialogManager::run_modal(main_template(), nullptr, &CALLBACK_main, 0);
    }

public:
    // Public, like the helpers below, because lambdas in the test bodies call it through a
    // ModalTest&. A test body belongs to a derived class, which can't reach protected members
    // through a base reference.
    HWND main_window() { return find(U"Main"); }
    // Returns the first top-level window with exactly this caption, or nullptr if there is none,
    // as before the dialog opens or after it has closed.
    HWND find(std::u32string_view caption) {
        for (HWND top : desktop().top_levels()) {
            if (desktop().window(top)->text() == caption) {
                return top;
            }
        }
        return nullptr;
    }
    // Takes a part measured from the window's outer corner, not its client area, and returns its
    // centre on the screen. With the window at x 100, a part at x 10 that is 17 wide gives 100 +
    // 10 + 8 = 118.
    POINT screen_point_of(const PixelRect& in_window, HWND top) {
        const PixelRect bounds = desktop().window(top)->bounds();
        return {bounds.x + in_window.x + in_window.width / 2,
                bounds.y + in_window.y + in_window.height / 2};
    }

    Record record_;
};

// Each way of closing reaches the dialog as the close command, which the dialog manager turns
// into a posted Cancel: the last message taken from the queue is that WM_COMMAND, wParam 2.
TEST_F(ModalTest, EveryCloseEndsWithAPostedCancelAsTheLastMessageTaken) {
    const std::vector<std::pair<const char*, std::function<void(ModalTest&)>>> ways = {
        {"Alt+F4", [](ModalTest& t) { t.press(VK_F4, driver::Modifier::Alt); }},
        {"close command",
         [](ModalTest& t) { PostMessage(t.main_window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"desktop close request",
         [](ModalTest& t) {
             t.screen().request_close(t.desktop().window(t.main_window())->native_window());
         }},
        {"system menu",
         [](ModalTest& t) {
             t.press(VK_SPACE, driver::Modifier::Alt);
             t.press('C');
             t.screen().type_text("c");
         }},
        {"close box",
         [](ModalTest& t) {
             const HWND main = t.main_window();
             const PixelRect b = t.desktop().window(main)->bounds();
             // Computed from the window's current size and styles, so the click follows the frame
             // metrics instead of relying on fixed coordinates.
             const FrameLayout layout =
                 FrameMetrics::layout(b.width, b.height, t.desktop().window(main)->style(),
                                      t.desktop().window(main)->ex_style());
             const POINT p = t.screen_point_of(layout.close, main);
             t.screen().click(p.x, p.y);
         }},
    };
    for (const auto& [name, close] : ways) {
        // One record serves all the runs in this loop. Without clearing it, a way that sent no
        // command could pass on the SC_CLOSE left by the way before.
        record_.system_commands.clear();
        // The init-capture makes a copy under the same name, since C++17 doesn't let a lambda
        // capture a structured binding directly.
        const INT_PTR result = run_main({[&, close = close] { close(*this); }});
        EXPECT_EQ(result, IDCANCEL) << name;
        const MSG& last = desktop().last_message();
        EXPECT_EQ(last.message, WM_COMMAND) << name;
        EXPECT_EQ(last.wParam, 2u) << name;
        // Through the system menu, the keyboard menu command comes first.
        ASSERT_FALSE(record_.system_commands.empty()) << name;
        EXPECT_EQ(record_.system_commands.back() & 0xFFF0, SC_CLOSE) << name;
        EXPECT_TRUE(desktop().top_levels().empty()) << name;
    }
}

TEST_F(ModalTest, SystemCommandsReachTheHandlerWithTheirLowBitsUnchanged) {
    // Set by a step placed after the closing command. It stays false only if the dialog has
    // already ended by then, which shows that SC_CLOSE | 0x3 was enough.
    bool closed_by_masked_command = false;
    const INT_PTR result = run_main({
        [&] { PostMessage(main_window(), WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3, 0); },
        [&] { press(VK_ESCAPE); },  // Ends the nested dialog.
        // The default processing masks the low bits itself: SC_CLOSE + 3 still closes.
        [&] { PostMessage(main_window(), WM_SYSCOMMAND, SC_CLOSE | 0x3, 0); },
        [&] { closed_by_masked_command = true; },
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(closed_by_masked_command);
    EXPECT_EQ(record_.system_commands, (std::vector<WPARAM>{IDM_ABOUTBOX | 0x3, SC_CLOSE | 0x3}));
    EXPECT_EQ(record_.about_results, (std::vector<INT_PTR>{IDCANCEL}));
}

TEST_F(ModalTest, NestedLoopDisablesTheOwnerAndGivesItBackItsFocus) {
    HWND main = nullptr;
    HWND about = nullptr;
    bool owner_disabled = false;
    bool about_active = false;
    bool input_to_owner_ignored = false;
    // Notes the handle during WM_INITDIALOG, so the later steps can compare it with the active
    // window.
    record_.on_about_open = [&](HWND dialog) { about = dialog; };
    const INT_PTR result = run_main({
        [&] {
            main = main_window();
            press(VK_TAB);  // Focus into the field, to see it come back later.
        },
        [&] { PostMessage(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0); },
        [&] {
            owner_disabled = !IsWindowEnabled(main);
            about_active = GetActiveWindow() == about && GetFocus() == GetDlgItem(about, IDOK);
            // Clicking the disabled owner activates the dialog again and gives the owner nothing.
            const PixelRect b = desktop().window(main)->bounds();
            // The nested dialog is centred over the owner and is wider, but only 55 units tall
            // against 114. A point 10 pixels above the owner's bottom edge is therefore clear of
            // it, while the owner's middle would be covered.
            screen().click(b.x + b.width / 2, b.y + b.height - 10);
        },
        [&] { input_to_owner_ignored = GetActiveWindow() == about && IsWindow(about); },
        [&] { press(VK_RETURN); },  // OK in the nested dialog.
        [&] {
            EXPECT_TRUE(IsWindowEnabled(main));
            EXPECT_EQ(GetActiveWindow(), main);
            // The field, not the default OK button, shows that the earlier focus was restored
            // rather than chosen afresh.
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), kField);
            EXPECT_FALSE(IsWindow(about));
            press(VK_F4, driver::Modifier::Alt);
        },
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(owner_disabled);
    EXPECT_TRUE(about_active);
    EXPECT_TRUE(input_to_owner_ignored);
    EXPECT_EQ(record_.about_results, (std::vector<INT_PTR>{IDOK}));
}

TEST_F(ModalTest, KeysInTheNestedDialogNeverReachTheOwnersFilter) {
    std::vector<UINT> seen_by_owner_filter;
    HWND main = nullptr;
    // Calls script and run_modal itself because run_main has no parameter for a message filter.
    script({
        [&] {
            main = main_window();
            PostMessage(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        },
        [&] { press(VK_ESCAPE); },
        [&] { press(VK_F4, driver::Modifier::Alt); },
    });
    const INT_PTR result =
        DialogManager::run_modal(main_template(), nullptr, &CALLBACK_main, 0, [&](MSG& m) {
            // Alt+F4 arrives as WM_SYSKEYDOWN, so the key that closes the main dialog isn't
            // recorded. An Escape meant for the nested dialog would be, if this filter saw it.
            if (m.message == WM_KEYDOWN) {
                seen_by_owner_filter.push_back(static_cast<UINT>(m.wParam));
            }
            return m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE;
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(record_.about_results, (std::vector<INT_PTR>{IDCANCEL}));
    EXPECT_TRUE(seen_by_owner_filter.empty());
}

TEST_F(ModalTest, AQuitRequestEndsTheLoopAndIsPostedAgain) {
    const INT_PTR result = run_main({[] { PostQuitMessage(7); }});
    EXPECT_EQ(result, -1);
    MSG message;
    // The loop took WM_QUIT to end itself, so finding it here shows that it was posted again for
    // an outer loop, with exit code 7 intact. PM_REMOVE also takes it off the queue.
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(ModalTest, TheCaptionIconAndARightClickOnTheTitleOpenTheSystemMenu) {
    std::vector<std::size_t> items_seen;
    // Takes a plain function pointer that picks a part of the layout. The lambdas passed in spell
    // out their reference return type, because a deduced one would be a value and wouldn't convert
    // to this pointer type.
    const auto point_in = [&](const PixelRect& (*part)(const FrameLayout&)) {
        const HWND main = main_window();
        const PixelRect b = desktop().window(main)->bounds();
        const FrameLayout layout = FrameMetrics::layout(
            b.width, b.height, desktop().window(main)->style(), desktop().window(main)->ex_style());
        return screen_point_of(part(layout), main);
    };
    const auto note_menu = [&] {
        const auto items = menu::open_menu_items();
        // Zero stands for no open menu, which the later check for more than zero items rejects.
        // The count is taken before Escape closes the menu for the next step.
        items_seen.push_back(items ? items->size() : 0);
        press(VK_ESCAPE);
    };
    const INT_PTR result = run_main({
        [&] {
            const POINT p =
                point_in([](const FrameLayout& l) -> const PixelRect& { return l.icon; });
            screen().click(p.x, p.y);
        },
        note_menu,
        [&] {
            const POINT p =
                point_in([](const FrameLayout& l) -> const PixelRect& { return l.title; });
            screen().click(p.x, p.y, driver::MouseButton::Right);
        },
        note_menu,
        [&] { press(VK_F4, driver::Modifier::Alt); },
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(items_seen.size(), 2u);
    EXPECT_GT(items_seen[0], 0u);
    EXPECT_EQ(items_seen[1], items_seen[0]);
    // The icon's click reaches the window as the mouse menu command with the hit code in its
    // low bits; the right click opens the menu directly.
    ASSERT_FALSE(record_.system_commands.empty());
    // The first entry is the icon's, as that click comes before the other steps; the closing
    // Alt+F4 adds its command behind it.
    EXPECT_EQ(record_.system_commands.front(), SC_MOUSEMENU | static_cast<WPARAM>(HTSYSMENU));
}

TEST_F(ModalTest, MinimiseAndRestoreThroughTheCaptionAndTheKeyboard) {
    bool iconic_after_click = false;
    bool focus_gone_while_iconic = false;
    run_main({
        [&] {
            const HWND main = main_window();
            const PixelRect b = desktop().window(main)->bounds();
            const FrameLayout layout =
                FrameMetrics::layout(b.width, b.height, desktop().window(main)->style(),
                                     desktop().window(main)->ex_style());
            const POINT p = screen_point_of(layout.minimize, main);
            screen().click(p.x, p.y);
        },
        [&] {
            iconic_after_click = IsIconic(main_window());
            focus_gone_while_iconic = GetFocus() == nullptr;
            // The restore is posted, so the loop handles it after this step returns and the next
            // step sees the result.
            PostMessage(main_window(), WM_SYSCOMMAND, SC_RESTORE, 0);
        },
        [&] {
            EXPECT_FALSE(IsIconic(main_window()));
            // The focus was on OK before minimising, since no step moved it, and must be there
            // again after having been null.
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
            press(VK_F4, driver::Modifier::Alt);
        },
    });
    EXPECT_TRUE(iconic_after_click);
    EXPECT_TRUE(focus_gone_while_iconic);
}

}  // namespace
}  // namespace plat::window::test
