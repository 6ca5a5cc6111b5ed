/*
 * Drives a MenuTracker directly with keys, characters and pointer positions, without a window or a
 * message loop. Each call returns a step that says whether the menu goes on, closes or has a
 * choice, and hot() tells which index is highlighted. The tracker keeps its highlight between
 * calls, so the order of calls within a test matters. Most cases use the calculator's nine-item
 * menu and name its items by index.
 */
#include "platform/window/menu/menu_tracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/api/constants.h"
#include "platform/window/menu/system_menu.h"
#include "res/resource.h"

namespace plat::window::menu::test {
namespace {

constexpr UINT kAbout = IDM_ABOUTBOX;
constexpr DWORD kCalculatorStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT;

// The calculator's system menu with the About entry: restore (greyed), move, size (greyed),
// minimise, maximise (greyed), separator, close, separator, About.
std::vector<MenuItem> calculator_menu() {
    // The made menu fills indices 0 to 6, with its separator at 5 and close at 6. The two appended
    // items become 7 and 8, so a change of order here breaks the numbers in the tests.
    Menu menu = make_system_menu({kCalculatorStyle, false, false});
    menu.append(MenuItem{0, {}, true, 0});
    menu.append(MenuItem{kAbout, U"バージョン情報 Quorvane(&A)...", false, 0});
    return menu.items();
}

// All items made here share the id 1, so a test can tell them apart only by index.
MenuItem item(const char32_t* text, UINT state = 0) {
    return MenuItem{1, text, false, state};
}

TEST(MenuTrackerTest, ArrowsSkipSeparatorsAndGreyedItemsAndWrap) {
    MenuTracker tracker(calculator_menu());
    tracker.highlight_first();
    EXPECT_EQ(tracker.hot(), 1u) << "restore is greyed: move is the first choice";
    // Each step starts from the highlight that the one before it left. Down from 3 passes greyed 4
    // and separator 5 to reach 6, and Down from 8 wraps past greyed 0 to 1.
    const std::vector<std::pair<MenuKey, std::size_t>> walk = {
        {MenuKey::Down, 3}, {MenuKey::Down, 6}, {MenuKey::Down, 8}, {MenuKey::Down, 1},
        {MenuKey::Up, 8},   {MenuKey::Up, 6},   {MenuKey::Home, 1}, {MenuKey::End, 8},
    };
    for (const auto& [key, expected] : walk) {
        EXPECT_EQ(tracker.key(key).kind, TrackStep::Kind::Continue);
        EXPECT_EQ(tracker.hot(), expected);
    }
}

TEST(MenuTrackerTest, EnterChoosesTheHighlightAndEscapeCloses) {
    MenuTracker tracker(calculator_menu());
    EXPECT_EQ(tracker.key(MenuKey::Enter).kind, TrackStep::Kind::Cancel) << "nothing highlighted";
    // With nothing highlighted, Up starts from the end and lands on About at 8.
    tracker.key(MenuKey::Up);
    const TrackStep chosen = tracker.key(MenuKey::Enter);
    EXPECT_EQ(chosen.kind, TrackStep::Kind::Choose);
    EXPECT_EQ(chosen.index, 8u);
    EXPECT_EQ(tracker.key(MenuKey::Escape).kind, TrackStep::Kind::Cancel);
}

TEST(MenuTrackerTest, UniqueAccessKeyChoosesAtOnceInEitherCase) {
    // The last key is the full-width small letter a, which has to match the access key A just as
    // the plain letters do.
    for (const char32_t key : {U'a', U'A', U'\uFF41'}) {
        MenuTracker tracker(calculator_menu());
        tracker.highlight_first();
        const TrackStep step = tracker.character(key);
        EXPECT_EQ(step.kind, TrackStep::Kind::Choose);
        EXPECT_EQ(step.index, 8u);
        EXPECT_EQ(tracker.items()[step.index].id, kAbout);
    }
}

TEST(MenuTrackerTest, AccessKeysOfGreyedOrMissingItemsDoNothing) {
    MenuTracker tracker(calculator_menu());
    tracker.highlight_first();
    // The first two keys belong to greyed maximise and restore, the third to no item. The
    // highlight stays on move.
    for (const char32_t key : {U'x', U'R', U'q'}) {
        EXPECT_EQ(tracker.character(key).kind, TrackStep::Kind::Continue);
        EXPECT_EQ(tracker.hot(), 1u);
    }
}

TEST(MenuTrackerTest, SharedAccessKeyCyclesThroughTheChoosableItems) {
    // Three items share O, but the greyed one at 1 is passed over. Two candidates remain, so the
    // key only moves the highlight, from 0 to 2 and back to 0.
    MenuTracker tracker(
        {item(U"&Open"), item(U"&Old", MF_GRAYED), item(U"&Other"), item(U"&Quit")});
    EXPECT_EQ(tracker.character(U'o').kind, TrackStep::Kind::Continue);
    EXPECT_EQ(tracker.hot(), 0u);
    tracker.character(U'o');
    EXPECT_EQ(tracker.hot(), 2u);
    tracker.character(U'o');
    EXPECT_EQ(tracker.hot(), 0u);
}

TEST(MenuTrackerTest, MouseReleaseOnAChoosableItemChooses) {
    MenuTracker tracker(calculator_menu());
    // The first value of a position says whether the pointer is inside the menu, the second which
    // item it is on, if any.
    EXPECT_EQ(tracker.mouse_up({true, 0}).kind, TrackStep::Kind::Continue) << "greyed";
    EXPECT_EQ(tracker.mouse_up({true, 5}).kind, TrackStep::Kind::Continue) << "separator";
    EXPECT_EQ(tracker.mouse_up({true, std::nullopt}).kind, TrackStep::Kind::Continue) << "frame";
    EXPECT_EQ(tracker.mouse_up({false, std::nullopt}).kind, TrackStep::Kind::Continue)
        << "releasing the press that opened the menu elsewhere keeps it open";
    // The press only highlights; the choice is made on release.
    EXPECT_EQ(tracker.mouse_down({true, 6}).kind, TrackStep::Kind::Continue);
    EXPECT_EQ(tracker.hot(), 6u);
    const TrackStep step = tracker.mouse_up({true, 6});
    EXPECT_EQ(step.kind, TrackStep::Kind::Choose);
    EXPECT_EQ(tracker.items()[step.index].id, SC_CLOSE);
}

TEST(MenuTrackerTest, MousePressOutsideClosesAndHoverFollowsThePointer) {
    MenuTracker tracker(calculator_menu());
    tracker.mouse_move({true, 3});
    EXPECT_EQ(tracker.hot(), 3u);
    tracker.mouse_move({true, 4});
    EXPECT_FALSE(tracker.hot().has_value()) << "greyed items take no highlight";
    EXPECT_EQ(tracker.mouse_down({false, std::nullopt}).kind, TrackStep::Kind::Cancel);
}

TEST(MenuTrackerTest, EmptyOrAllGreyedMenuHasNothingToHighlight) {
    MenuTracker empty({});
    empty.highlight_first();
    EXPECT_FALSE(empty.hot().has_value());
    EXPECT_EQ(empty.key(MenuKey::Down).kind, TrackStep::Kind::Continue);
    // A greyed item and a separator leave the search for a choosable item without a result, and it
    // must still end.
    MenuTracker greyed({item(U"&A", MF_GRAYED), MenuItem{0, {}, true, 0}});
    greyed.key(MenuKey::Down);
    EXPECT_FALSE(greyed.hot().has_value());
}

}  // namespace
}  // namespace plat::window::menu::test
