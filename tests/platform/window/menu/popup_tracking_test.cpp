/*
 * Runs the open system menu on the headless desktop, from real key presses and clicks to the
 * command that reaches the dialog. A menu has its own message loop, so a test hands over its steps
 * beforehand, and each runs when that loop or the program's waits for input. What can be seen only
 * while the menu is open is copied into locals by a step and checked after run() returns. The
 * recorded commands then show what was chosen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/draw/classic/colors.h"
#include "platform/text/unicode.h"
#include "platform/window/frame_metrics.h"
#include "platform/window/introspection.h"
#include "platform/window/menu/menu_introspection.h"

namespace plat::window::menu::test {
namespace {

using driver::Modifier;
using menu::OpenMenuItem;

// Adds the About item to the dialog's system menu before each test, which makes nine items:
// restore 0, move 1, size 2, minimise 3, maximise 4, separator 5, close 6, separator 7 and About
// 8. The tests below rely on these indices.
class PopupTrackingTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The item goes into the menu of the dialog that the base SetUp has just created, so this
        // call must come second.
        append_about();
    }

    void open_by_keyboard() { press(VK_SPACE, Modifier::Alt); }

    // A fresh desktop and dialog, for one case of a table.
    void restart() {
        // The dialog is replaced and the recorded commands are emptied, so a handle taken before
        // this call must be fetched again.
        TearDown();
        SetUp();
    }

    // Presses in order, each in its own idle moment after the menu opened by Alt+Space.
    void run_keys(const std::vector<std::function<void()>>& keys) {
        std::vector<std::function<void()>> steps = {[this] { open_by_keyboard(); }};
        steps.insert(steps.end(), keys.begin(), keys.end());
        // The last step looks at the menu after the final key has been handled. A key that chose
        // or cancelled leaves no open menu here.
        steps.push_back([this] { seen_open_after_keys_ = menu::open_menu_items().has_value(); });
        run(std::move(steps));
    }

    static void click_center(driver::headless::HeadlessDriver& screen, const PixelRect& rect) {
        screen.click(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    // Written by the last step of a script and read after run() returns. restart() does not reset
    // it, but each run_keys() script writes it anew.
    bool seen_open_after_keys_ = false;
};

TEST_F(PopupTrackingTest, OpenMenuShowsEveryItemWithItsGreyedState) {
    // An empty optional means that no menu was open, which differs from an open menu without
    // items.
    std::optional<std::vector<OpenMenuItem>> seen;
    run({[this] { open_by_keyboard(); }, [&] { seen = menu::open_menu_items(); },
         [this] { press(VK_ESCAPE); }});
    ASSERT_TRUE(seen.has_value());
    // The checks below index up to 8, so a wrong count has to stop the test here.
    ASSERT_EQ(seen->size(), 9u);
    const std::vector<bool> grayed = {true, false, true, false, true, false, false, false, false};
    for (std::size_t i = 0; i < seen->size(); ++i) {
        EXPECT_EQ((*seen)[i].grayed, grayed[i]) << i;
        EXPECT_EQ((*seen)[i].separator, i == 5 || i == 7) << i;
        EXPECT_EQ((*seen)[i].highlighted, i == 1) << "the keyboard highlights the first choice";
    }
    // The text was appended in code page 932 and is read back as UTF-8, with the access key's
    // ampersand still in it.
    EXPECT_EQ((*seen)[8].text, text::utf32_to_utf8(kAboutText));
    EXPECT_EQ((*seen)[8].id, kAboutCommand);
    EXPECT_EQ((*seen)[0].id, SC_RESTORE);
    EXPECT_EQ((*seen)[6].text, "閉じる(&C)\tAlt+F4");
    EXPECT_FALSE(menu::open_menu_items().has_value()) << "Escape closed it";
    EXPECT_TRUE(system_commands().empty());
}

TEST_F(PopupTrackingTest, AccessKeyOfTheAboutEntryChoosesItAtOnce) {
    // The small letter matches the marked capital A, and no Enter is needed since no other
    // choosable item shares the key.
    run_keys({[this] { screen().type_text("a"); }});
    EXPECT_EQ(system_commands(), std::vector<WPARAM>{kAboutCommand});
    EXPECT_FALSE(seen_open_after_keys_);
}

struct KeyCase {
    const char* name;
    std::vector<unsigned> keys;  // Virtual keys, or characters when above 0xFF.
    std::vector<WPARAM> commands;
};

TEST_F(PopupTrackingTest, KeysMoveSkippingGreyedItemsAndChoose) {
    // Every case starts with move at 1 highlighted. One Down passes greyed size to minimise at 3,
    // a second passes 4 and 5 to close at 6, and Up passes greyed restore at 0 and wraps to 8. An
    // empty command list means that the menu closed without a choice.
    const std::vector<KeyCase> cases = {
        {"Enter on the first choice", {VK_RETURN}, {SC_MOVE}},
        {"Down to minimise", {VK_DOWN, VK_RETURN}, {SC_MINIMIZE}},
        {"Down twice skips maximise and the separator", {VK_DOWN, VK_DOWN, VK_RETURN}, {SC_CLOSE}},
        {"Up wraps to the About entry", {VK_UP, VK_RETURN}, {kAboutCommand}},
        {"Escape closes", {VK_ESCAPE}, {}},
    };
    for (const KeyCase& c : cases) {
        restart();
        std::vector<std::function<void()>> steps;
        for (const unsigned key : c.keys) {
            // The key is captured by value because the step runs after this loop has ended.
            steps.push_back([this, key] { press(key); });
        }
        run_keys(steps);
        EXPECT_EQ(system_commands(), c.commands) << c.name;
        EXPECT_FALSE(seen_open_after_keys_) << c.name;
    }
}

TEST_F(PopupTrackingTest, AccessKeyOfAGreyedItemLeavesTheMenuOpen) {
    run_keys({[this] { screen().type_text("x"); }});
    EXPECT_TRUE(seen_open_after_keys_);
    EXPECT_TRUE(system_commands().empty());
}

// A menu opened from the keyboard over a resting pointer keeps the keyboard's highlight: the
// display reports the pointer as it enters the menu's window, but only a real move takes it.
TEST_F(PopupTrackingTest, KeyboardHighlightStaysUnderARestingPointerUntilItMoves) {
    constexpr std::size_t kMinimise = 3;
    std::optional<std::vector<OpenMenuItem>> moved_onto;
    std::optional<std::vector<OpenMenuItem>> resting_on;
    std::optional<std::vector<OpenMenuItem>> opened;
    int x = 0;
    int y = 0;
    // Gives the index of the highlighted item, or nothing when no menu was open or no item is
    // highlighted.
    const auto highlighted = [](const std::optional<std::vector<OpenMenuItem>>& items) {
        std::optional<std::size_t> found;
        for (std::size_t i = 0; items && i < items->size(); ++i) {
            if ((*items)[i].highlighted) {
                found = i;
            }
        }
        return found;
    };
    // The menu is opened twice in one script. The first time the pointer moves to the centre of
    // minimise and takes the highlight. The second time it already rests there, and the same
    // coordinates are sent again, so the event carries no movement and the highlight must stay on
    // move.
    run({[this] { open_by_keyboard(); },
         [&] {
             opened = menu::open_menu_items();
             // If the menu did not open, the step leaves the coordinates alone and the assertion
             // after run() reports it.
             if (opened) {
                 const PixelRect item = (*opened)[kMinimise].screen_rect;
                 x = item.x + item.width / 2;
                 y = item.y + item.height / 2;
                 screen().mouse_move(x, y);
             }
         },
         [&] {
             moved_onto = menu::open_menu_items();
             press(VK_ESCAPE);
         },
         [this] { open_by_keyboard(); }, [&] { screen().mouse_move(x, y); },
         [&] {
             resting_on = menu::open_menu_items();
             press(VK_ESCAPE);
         }});
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(highlighted(moved_onto), std::optional<std::size_t>(kMinimise))
        << "a moving pointer takes the highlight";
    EXPECT_EQ(highlighted(resting_on), std::optional<std::size_t>(1))
        << "the pointer did not move: the first choice stays highlighted";
}

TEST_F(PopupTrackingTest, ClickOnTheCaptionIconOpensAndAClickOnAnItemChooses) {
    const PixelRect rect = desktop().screen_rect(dialog());
    // The layout is relative to the window's own corner, so the icon's rectangle is shifted by the
    // window's screen position before the click.
    const FrameLayout layout = FrameMetrics::layout(rect.width, rect.height, kCalculatorStyle, 0);
    std::optional<std::vector<OpenMenuItem>> seen;
    // The first click is a press and a release: the press opens the menu and the release already
    // falls to the menu's loop. The empty last step adds one more wait for input, by which time
    // the click on close has been handled.
    run({[&] { click_center(screen(), offset(layout.icon, rect.x, rect.y)); },
         [&] {
             seen = menu::open_menu_items();
             if (seen) {
                 click_center(screen(), (*seen)[6].screen_rect);
             }
         },
         [] {}});
    ASSERT_TRUE(seen.has_value()) << "the release of the opening click keeps the menu open";
    EXPECT_TRUE(std::none_of(seen->begin(), seen->end(), [](const OpenMenuItem& item) {
        return item.highlighted;
    })) << "opened by mouse, nothing is highlighted";
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(system_commands().size(), 1u);
    EXPECT_EQ(system_commands()[0], SC_CLOSE);
}

TEST_F(PopupTrackingTest, ClickOnAGreyedItemKeepsTheMenuOpenAndAClickOutsideCloses) {
    bool open_after_greyed_click = false;
    std::optional<std::vector<OpenMenuItem>> seen;
    run({[this] { open_by_keyboard(); },
         [&] {
             seen = menu::open_menu_items();
             // A greyed item gives no choice on release, so the next step must still find the menu
             // open.
             click_center(screen(), (*seen)[4].screen_rect);  // Maximise, greyed.
         },
         [&] {
             open_after_greyed_click = menu::open_menu_items().has_value();
             // The caption's right end: on the owner, away from the popup below the caption.
             const PixelRect box = desktop().screen_rect(dialog());
             screen().click(box.x + box.width - 30, box.y + 8);
         },
         [this] { seen_open_after_keys_ = menu::open_menu_items().has_value(); }});
    EXPECT_TRUE(open_after_greyed_click);
    EXPECT_FALSE(seen_open_after_keys_);
    EXPECT_TRUE(system_commands().empty());
    EXPECT_TRUE(commands().empty()) << "the closing click reaches no control";
}

TEST_F(PopupTrackingTest, MenuClosesWhenAnotherWindowIsActivatedButNotForItsOwnPopup) {
    // Created without WS_VISIBLE, so it stays hidden and takes no activation until a step shows
    // it.
    const HWND other = CreateWindowEx(0, "Static", "", WS_POPUP, 600, 500, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
    bool open_after_popup_activated = false;
    // The first step activates the menu's own popup, which must not close it. The second notes
    // that the menu is still open and then shows the other window, whose activation must close it
    // before the last step of run_keys() looks.
    run_keys({[] { SetActiveWindow(menu::open_menu_window()); },
              [&] {
                  open_after_popup_activated = menu::open_menu_items().has_value();
                  ShowWindow(other, SW_SHOW);
              }});
    EXPECT_TRUE(open_after_popup_activated);
    EXPECT_FALSE(seen_open_after_keys_);
    EXPECT_TRUE(system_commands().empty());
}

TEST_F(PopupTrackingTest, PopupIsItsOwnCaptionlessWindowDrawnOnTop) {
    HWND popup = nullptr;
    DWORD style = 0;
    draw::Pixel highlight_pixel = 0;
    bool owner_still_active = false;
    std::optional<driver::headless::HeadlessDriver::WindowState> native;
    std::vector<HWND> listed;
    run({[this] { open_by_keyboard(); },
         [&] {
             // Everything about the popup is read before Escape, as its window is gone once the
             // menu closes. Only the handle is used afterwards, to check just that.
             popup = menu::open_menu_window();
             native = screen().window_state(window_from(popup)->native_window());
             listed = introspection::windows();
             style = static_cast<DWORD>(GetWindowLongPtr(popup, GWL_STYLE));
             owner_still_active = GetActiveWindow() == dialog();
             // Item 1 holds the keyboard's highlight, so a pixel just inside its left edge must
             // have the selection colour.
             const PixelRect item = (*menu::open_menu_items())[1].screen_rect;
             highlight_pixel = screen().screenshot().at(item.x + 1, item.y + item.height / 2);
             press(VK_ESCAPE);
         }});
    ASSERT_NE(popup, nullptr);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, and this requires both to be
    // clear.
    EXPECT_EQ(style & WS_CAPTION, 0u);
    EXPECT_NE(style & WS_POPUP, 0u);
    EXPECT_TRUE(owner_still_active) << "the menu does not take the activation";
    // The display shows it as its own kind of window, over its owner.
    ASSERT_TRUE(native.has_value());
    EXPECT_EQ(native->role, driver::WindowRole::PopupMenu);
    EXPECT_EQ(native->owner, window_from(dialog())->native_window());
    EXPECT_EQ(listed, std::vector<HWND>{dialog()}) << "the open menu is not a listed window";
    EXPECT_EQ(highlight_pixel, draw::classic::colors().selection);
    EXPECT_FALSE(IsWindow(popup)) << "closing destroys the popup window";
}

TEST_F(PopupTrackingTest, TrackPopupMenuReturnsOrSendsTheChosenCommand) {
    const HMENU menu = GetSystemMenu(dialog(), FALSE);
    // The script has to be in place first, since TrackPopupMenu returns only after its menu has
    // closed. Opened this way, the menu starts without a highlight, so one Down lands on move at
    // 1, not on minimise at 3.
    script({[this] { press(VK_DOWN); }, [this] { press(VK_RETURN); }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 200, 200, 0, dialog(), nullptr),
              static_cast<BOOL>(SC_MOVE));

    restart();
    const HMENU second = GetSystemMenu(dialog(), FALSE);
    script({[this] { press(VK_UP); }, [this] { press(VK_RETURN); }});
    // Without TPM_RETURNCMD the result only reports success. The chosen id reaches the dialog as
    // WM_COMMAND, so it is looked for in commands() even though the menu is the system menu.
    EXPECT_EQ(TrackPopupMenu(second, 0, 200, 200, 0, dialog(), nullptr), TRUE);
    EXPECT_EQ(commands(), std::vector<WPARAM>{kAboutCommand}) << "Up wraps to the last item";
}

}  // namespace
}  // namespace plat::window::menu::test
