/*
 * Drives a two-level modal dialog with seeded pseudo-random keys, text, clicks and drags, and
 * checks the desktop's focus, activation and enabling rules between inputs. The test installs an
 * idle hook and then runs the main dialog modally; each time the hook runs, it checks the state
 * left by the previous input before it injects the next one. The hook returning false is what ends
 * a session, since the main dialog's procedure never does. Counters in the fixture add up over the
 * seeds and show at the end that the streams reached the interesting states.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "desktop_fixture.h"
#include "platform/text/unicode.h"
#include "platform/window/dialog_manager.h"

namespace plat::window::test {
namespace {

// Must differ from IDOK (1) and IDCANCEL (2), which the dialog manager itself sends for Enter and
// Escape; otherwise those keys would open the nested dialog.
constexpr int kAboutButton = 3;

res::DialogTemplate about_template() {
    return dialog_template(u"About",
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                           {item(kButtonClassOrdinal, IDOK, u"OK",
                                 WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 7, 50, 16)},
                           235, 55);
}

res::DialogTemplate main_template() {
    // The caption and the edit identifiers 1000 and 1001 are looked up again by check_invariants,
    // so they have to change together. WS_MINIMIZEBOX matters too: the test expects to see this
    // window minimised at least once.
    return dialog_template(
        u"Main",
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME |
            DS_SETFONT,
        {item(kButtonClassOrdinal, IDOK, u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 70, 50, 16),
         item(kStaticClassOrdinal, IDC_STATIC, u"消費電力(W)", WS_GROUP, 7, 7, 57, 8),
         item(kEditClassOrdinal, 1000, u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 69, 7, 48, 14),
         item(kEditClassOrdinal, 1001, u"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 69, 29, 48,
              14),
         item(kButtonClassOrdinal, kAboutButton, u"&About", WS_TABSTOP, 7, 92, 50, 14)},
        123, 114);
}

INT_PTR CALLBACK_about(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    // BN_CLICKED is 0, which is also the high word of the commands made for Enter and Escape, so
    // OK, Enter and Escape all end the dialog, with the command's identifier as its result.
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// The main dialog never ends by itself (close and Cancel are ignored, as the calculator ignores
// Escape); its About button opens a nested modal dialog.
INT_PTR CALLBACK_main(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_COMMAND && LOWORD(wparam) == kAboutButton && HIWORD(wparam) == BN_CLICKED) {
        // Blocks until the nested dialog ends. Input and checks go on meanwhile from the idle
        // hook, which is how check_invariants gets to see both dialogs at once.
        DialogManager::run_modal(about_template(), dialog, &CALLBACK_about, 0);
        return TRUE;
    }
    // Reporting WM_COMMAND as handled without calling EndDialog is what makes OK and Cancel
    // harmless here.
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

class RandomInputTest : public DesktopTest {
public:
    // The invariants that any input must keep: one focus, on an enabled, shown window inside
    // the active window; the active window a shown top-level window; the owner disabled exactly
    // while its nested dialog runs.
    void check_invariants() {
        const HWND focus = GetFocus();
        const HWND active = GetActiveWindow();
        // Having no focus, or no active window, is a legal state and is skipped. A failed ASSERT
        // only leaves this function, so the caller has to ask HasFatalFailure afterwards.
        if (focus) {
            ASSERT_TRUE(IsWindow(focus));
            ASSERT_EQ(desktop().top_level_of(focus), active);
            ASSERT_TRUE(desktop().accepts_input(focus));
            ASSERT_TRUE(IsWindowVisible(focus));
        }
        if (active) {
            ASSERT_TRUE(IsWindowVisible(active));
            ASSERT_EQ(desktop().top_level_of(active), active);
        }
        HWND main = nullptr;
        HWND about = nullptr;
        for (HWND top : desktop().top_levels()) {
            const std::u32string& caption = window_from(top)->text();
            if (caption == U"Main") {
                main = top;
            } else if (caption == U"About") {
                about = top;
            }
        }
        if (about) {
            // Counts checks made while the dialog was open, not how often it was opened.
            ++about_seen;
        }
        if (main && IsIconic(main)) {
            ++minimized_seen;
        }
        if (main) {
            longest_field = std::max(longest_field, GetWindowTextLength(GetDlgItem(main, 1000)));
            longest_field = std::max(longest_field, GetWindowTextLength(GetDlgItem(main, 1001)));
        }
        if (main) {
            // Tests both directions: a disabled owner without a nested dialog fails just as an
            // enabled owner beneath one does.
            ASSERT_EQ(IsWindowEnabled(main) == FALSE, about != nullptr);
        }
    }

    int about_seen = 0;
    int minimized_seen = 0;
    int longest_field = 0;

    // The length counts code points, not bytes: U+1F600 is one pick but four bytes of UTF-8.
    std::string random_text(std::mt19937& random, std::size_t length) {
        static const char32_t alphabet[] = {U'0',      U'9',  U'.', U'e',  U'D',
                                            U' ',      U'円', U'ｱ', U'漢', U'\U0001F600',
                                            U'\u00A5', U'&',  U'\t'};
        std::u32string text;
        // The distribution includes both ends, hence the size less one; the 13 characters give
        // indexes 0 to 12.
        std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(alphabet[pick(random)]);
        }
        return text::utf32_to_utf8(text);
    }

    void inject(std::mt19937& random, bool huge_text) {
        static const unsigned keys[] = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE,  VK_LEFT, VK_RIGHT,
                                        VK_UP,  VK_DOWN,   VK_BACK,   VK_DELETE, VK_HOME, VK_END,
                                        'A',    'C',       'V',       'X',       'Z',     VK_F4,
                                        VK_F1,  VK_F10,    VK_MENU};
        // The repeated empty entries are weights: three of six picks leave the key unmodified.
        static const driver::Modifiers modifiers[] = {
            {}, {}, {}, driver::Modifier::Shift, driver::Modifier::Ctrl, driver::Modifier::Alt};
        // One draw of ten picks the input: 0 to 3 a key, 4 and 5 text, 6 a click near the active
        // window, 7 a click anywhere, 8 a drag, 9 a restore.
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<std::size_t> key(0, std::size(keys) - 1);
        std::uniform_int_distribution<std::size_t> modifier(0, std::size(modifiers) - 1);
        std::uniform_int_distribution<int> x(0, 1023);
        std::uniform_int_distribution<int> y(0, 767);
        // The huge text takes the place of this step's ordinary input.
        if (huge_text) {
            screen().type_text(random_text(random, 256 * 1024));  // 1 MB of UTF-8 and more.
            return;
        }
        switch (kind(random)) {
            case 0:
            case 1:
            case 2:
            case 3:
                press(keys[key(random)], modifiers[modifier(random)]);
                break;
            case 4:
            case 5:
                // Gives 1 to 40 characters; an x of 1023, for example, leaves 23 and so types 24.
                screen().type_text(
                    random_text(random, 1 + static_cast<std::size_t>(x(random) % 40)));
                break;
            case 6: {
                // Near the main window, where clicks land on controls and the caption.
                const PixelRect r = desktop().screen_rect(GetActiveWindow());
                // The range reaches 5 pixels past each edge, so some clicks just miss the window.
                std::uniform_int_distribution<int> dx(r.x - 5, r.x + r.width + 5);
                std::uniform_int_distribution<int> dy(r.y - 5, r.y + r.height + 5);
                screen().click(
                    dx(random), dy(random),
                    kind(random) < 8 ? driver::MouseButton::Left : driver::MouseButton::Right);
                break;
            }
            case 7:
                screen().click(x(random), y(random));
                break;
            case 8: {
                const int from_x = x(random);
                const int from_y = y(random);
                screen().mouse_down(from_x, from_y);
                screen().mouse_move(x(random), y(random));
                // The release point is drawn separately from the move, so the button can come up
                // where no move was reported.
                screen().mouse_up(x(random), y(random));
                break;
            }
            default:
                if (HWND active = GetActiveWindow()) {
                    // A restore now and then, so a minimised window comes back.
                    PostMessage(active, WM_SYSCOMMAND, SC_RESTORE, 0);
                }
                break;
        }
    }
};

TEST_F(RandomInputTest, AnySeededStreamKeepsTheInvariants) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        int remaining = 300;
        bool failed = false;
        screen().set_idle_hook([&] {
            check_invariants();
            // The check runs before the count, so the state after the last input is verified too:
            // 300 inputs, 301 checks. A fatal failure stops the stream at once.
            if (::testing::Test::HasFatalFailure() || remaining-- <= 0) {
                failed = ::testing::Test::HasFatalFailure();
                return false;
            }
            // The counter has already been lowered here, so 150 marks the 150th input, halfway
            // through the first seed's stream.
            inject(random, seed == 1 && remaining == 150);
            return true;
        });
        DialogManager::run_modal(main_template(), nullptr, &CALLBACK_main, 0);
        ASSERT_FALSE(failed) << "seed " << seed;
        // The session is over: whatever was open has been closed by the quit request.
        MSG message;
        // Empties the queue so that leftover messages don't reach the next seed's session.
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        // Walks a copy, because destroying a window changes the desktop's own list.
        for (HWND top : std::vector<HWND>(desktop().top_levels())) {
            DestroyWindow(top);
        }
        EXPECT_TRUE(desktop().top_levels().empty());
    }
    // The streams reached the states worth checking: the nested dialog, a minimised owner, text
    // in the fields.
    EXPECT_GT(about_seen, 0);
    // Checked after the loop because the counts are totals over the three seeds; a single seed
    // need not reach every state.
    EXPECT_GT(minimized_seen, 0);
    EXPECT_GT(longest_field, 0);
}

}  // namespace
}  // namespace plat::window::test
