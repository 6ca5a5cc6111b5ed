/*
 * Tests the text, caret, selection, undo and scroll state of a one-line edit field without a
 * window or a font. Each test sets up a buffer, drives it by edits and caret moves, and reads the
 * state back. Positions and limits count code points, while widths come from the measure function
 * passed to the calls that work in pixels. Scrolling is a step of its own: the tests call
 * keep_caret_visible after an edit or a move and then read scroll().
 */
#include "platform/window/controls/edit_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat::window::controls {
namespace {

// Every character is 10 pixels wide, except 'W' at 20: simple enough to work out by hand,
// uneven enough to catch a measure taken per character count.
int measure(std::u32string_view text) {
    int width = 0;
    for (const char32_t c : text) {
        width += c == U'W' ? 20 : 10;
    }
    return width;
}

// Setting the text puts the caret at 0 and clears the undo step, so the caret is placed afterwards
// and a test starts with nothing to undo.
EditBuffer with_text(std::u32string text, std::size_t caret) {
    EditBuffer buffer;
    buffer.set_text(std::move(text));
    buffer.place_caret(caret, Selection::Move);
    return buffer;
}

void type(EditBuffer& buffer, std::u32string_view text) {
    for (const char32_t c : text) {
        buffer.type_char(c);
    }
}

struct CaretCase {
    const char* name;
    std::u32string text;
    std::size_t caret;
    CaretStep step;
    std::size_t expected;
};

TEST(EditBufferTest, CaretStepsLandWhereTheKeysPromise) {
    // A word step to the right stops where the next run begins. From 1 in "one  two" the caret
    // passes "ne" and both spaces to 5. In "1000.5 yen" the point is a run of its own, so a step
    // from 0 stops at 4 and one from 4 stops at 5. The ideographic space at 2 counts as a space,
    // so that step ends at 3.
    const std::vector<CaretCase> cases = {
        {"left at start stays", U"abc", 0, CaretStep::CharLeft, 0},
        {"right at end stays", U"abc", 3, CaretStep::CharRight, 3},
        {"left", U"abc", 2, CaretStep::CharLeft, 1},
        {"home", U"abc", 2, CaretStep::Home, 0},
        {"end", U"abc", 1, CaretStep::End, 3},
        {"word right skips word and spaces", U"one  two", 1, CaretStep::WordRight, 5},
        {"word right stops at punctuation", U"1000.5 yen", 0, CaretStep::WordRight, 4},
        {"word right from punctuation", U"1000.5 yen", 4, CaretStep::WordRight, 5},
        {"word right at last word ends", U"one two", 5, CaretStep::WordRight, 7},
        {"word left skips spaces then word", U"one  two", 5, CaretStep::WordLeft, 0},
        {"word left inside word", U"one two", 6, CaretStep::WordLeft, 4},
        {"word left at start", U"one", 0, CaretStep::WordLeft, 0},
        {"ideographic space separates", U"電気\u3000代金", 0, CaretStep::WordRight, 3},
    };
    for (const CaretCase& c : cases) {
        EditBuffer buffer = with_text(c.text, c.caret);
        buffer.move_caret(c.step, Selection::Move);
        EXPECT_EQ(buffer.caret(), c.expected) << c.name;
        EXPECT_FALSE(buffer.has_selection()) << c.name;
    }
}

TEST(EditBufferTest, ShiftMovesExtendFromTheAnchorAndPlainArrowsCollapse) {
    EditBuffer buffer = with_text(U"hello world", 2);
    buffer.move_caret(CaretStep::End, Selection::Extend);
    EXPECT_EQ(buffer.selected_text(), U"llo world");
    // The caret goes from 11 back to 6 while the anchor stays at 2, which leaves [2, 6).
    buffer.move_caret(CaretStep::WordLeft, Selection::Extend);
    EXPECT_EQ(buffer.selected_text(), U"llo ");
    buffer.move_caret(CaretStep::Home, Selection::Extend);  // Crosses the anchor.
    EXPECT_EQ(buffer.selected_text(), U"he");
    EXPECT_EQ(buffer.anchor(), 2u);

    // The caret is at 0 with [0, 2) selected. A plain step right goes to 2, the end of the
    // selection, not to 1.
    buffer.move_caret(CaretStep::CharRight, Selection::Move);
    EXPECT_EQ(buffer.caret(), 2u) << "Right collapses the selection to its end";
    buffer.set_selection(1, 4);
    buffer.move_caret(CaretStep::CharLeft, Selection::Move);
    EXPECT_EQ(buffer.caret(), 1u) << "Left collapses the selection to its start";
}

TEST(EditBufferTest, SetSelectionFollowsTheMessageRules) {
    EditBuffer buffer = with_text(U"abcdef", 0);
    // An end of -1 means the end of the text.
    buffer.set_selection(0, -1);
    EXPECT_EQ(buffer.selected_text(), U"abcdef");
    EXPECT_EQ(buffer.caret(), 6u);

    buffer.set_selection(5, 2);  // Caret at the end position, whatever the order.
    EXPECT_EQ(buffer.selected_text(), U"cde");
    EXPECT_EQ(buffer.caret(), 2u);

    // A start of -1 drops the selection and ignores the second number: the caret stays at 2
    // instead of going to 0.
    buffer.set_selection(-1, 0);
    EXPECT_FALSE(buffer.has_selection());
    EXPECT_EQ(buffer.caret(), 2u);

    buffer.set_selection(3, 100);
    EXPECT_EQ(buffer.selected_text(), U"def");
}

TEST(EditBufferTest, TypingReplacesTheSelectionAndRefusesControlCharacters) {
    EditBuffer buffer = with_text(U"12345", 0);
    buffer.set_selection(1, 4);
    EXPECT_TRUE(buffer.type_char(U'x').changed);
    EXPECT_EQ(buffer.text(), U"1x5");
    EXPECT_EQ(buffer.caret(), 2u);
    for (const char32_t control : {U'\b', U'\r', U'\t', char32_t{0x1B}, char32_t{0x7F}}) {
        EXPECT_FALSE(buffer.type_char(control).changed);
    }
    EXPECT_EQ(buffer.text(), U"1x5");
}

TEST(EditBufferTest, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
    // With the caret at 1, the first backspace takes 電 and brings the caret to 0, so the second
    // finds nothing while delete_forward still has 気 ahead.
    EditBuffer buffer = with_text(U"電気代", 1);
    EXPECT_TRUE(buffer.delete_backward().changed);
    EXPECT_EQ(buffer.text(), U"気代");
    EXPECT_FALSE(buffer.delete_backward().changed) << "nothing before the caret";
    EXPECT_TRUE(buffer.delete_forward().changed);
    EXPECT_EQ(buffer.text(), U"代");
    buffer.move_caret(CaretStep::End, Selection::Move);
    EXPECT_FALSE(buffer.delete_forward().changed) << "nothing after the caret";

    buffer.set_text(U"abcdef");
    buffer.set_selection(1, 3);
    buffer.delete_forward();
    EXPECT_EQ(buffer.text(), U"adef");
    buffer.set_selection(1, 3);
    buffer.delete_backward();
    EXPECT_EQ(buffer.text(), U"af");
    EXPECT_FALSE(buffer.delete_selection().changed) << "no selection to clear";
}

TEST(EditBufferTest, PasteTakesOnlyTheFirstLine) {
    EditBuffer buffer = with_text(U"[]", 1);
    buffer.replace_selection(U"26\r\n27");
    EXPECT_EQ(buffer.text(), U"[26]");
    // After the first paste the caret stands at 3, before "]", so "x" lands there. A lone line
    // feed cuts the paste just as CR LF does.
    buffer.replace_selection(U"x\ny");
    EXPECT_EQ(buffer.text(), U"[26x]");
    EXPECT_EQ(buffer.caret(), 4u);
}

TEST(EditBufferTest, LimitCutsPastesAndRefusesTypingAtTheLimit) {
    EditBuffer buffer;
    EXPECT_EQ(buffer.limit(), 32767u);
    const std::u32string long_paste(40000, U'円');
    const EditOutcome pasted = buffer.replace_selection(long_paste);
    EXPECT_TRUE(pasted.changed);
    EXPECT_TRUE(pasted.hit_limit);
    EXPECT_EQ(buffer.text().size(), 32767u) << "counts characters, not bytes";

    const EditOutcome typed = buffer.type_char(U'1');
    EXPECT_FALSE(typed.changed);
    EXPECT_TRUE(typed.hit_limit);

    // A selection makes room: typing over it is within the limit.
    buffer.set_selection(0, 2);
    EXPECT_TRUE(buffer.type_char(U'1').changed);
    EXPECT_EQ(buffer.text().size(), 32766u);
    // Typing over two characters left 32767 - 2 + 1 = 32766, one short of the limit, so this paste
    // keeps "a" and loses "b". It goes in after the "1", where the caret is.
    const EditOutcome filled = buffer.replace_selection(U"ab");
    EXPECT_TRUE(filled.hit_limit);
    EXPECT_EQ(buffer.text().substr(0, 3), U"1a円");
}

TEST(EditBufferTest, LimitKeepsCharactersBeyondTheBasicPlaneWhole) {
    EditBuffer buffer(3);
    // The emoji is one code point, though UTF-16 needs two units for it, so the limit of 3 takes
    // "ab" and one whole emoji.
    buffer.replace_selection(U"ab\U0001F600\U0001F600");
    EXPECT_EQ(buffer.text(), U"ab\U0001F600");
}

TEST(EditBufferTest, ChangingTheLimitKeepsLongerTextAndZeroMeansMaximum) {
    EditBuffer buffer = with_text(U"abcdef", 6);
    buffer.set_limit(3);
    EXPECT_EQ(buffer.text(), U"abcdef");
    EXPECT_FALSE(buffer.type_char(U'g').changed);
    buffer.set_limit(0);
    EXPECT_EQ(buffer.limit(), EditBuffer::kMaximumLimit);
    EXPECT_TRUE(buffer.type_char(U'g').changed);
}

TEST(EditBufferTest, UndoRevertsATypingRunAndASecondUndoRedoes) {
    EditBuffer buffer = with_text(U"26", 2);
    type(buffer, U"00");
    // Moving the caret ends the typing run, so "00" and "1" are separate steps.
    buffer.move_caret(CaretStep::Home, Selection::Move);
    type(buffer, U"1");
    EXPECT_EQ(buffer.text(), U"12600");

    EXPECT_TRUE(buffer.undo().changed);
    EXPECT_EQ(buffer.text(), U"2600") << "only the last run, typed after the caret moved";
    EXPECT_EQ(buffer.caret(), 0u);
    // The first undo leaves the undone edit as the next step to undo, so the second call brings
    // "1" back rather than removing "00".
    EXPECT_TRUE(buffer.undo().changed);
    EXPECT_EQ(buffer.text(), U"12600") << "undo of an undo redoes";
}

TEST(EditBufferTest, UndoCoversDeletionRunsPastesAndCuts) {
    EditBuffer buffer = with_text(U"abcdef", 6);
    buffer.delete_backward();
    buffer.delete_backward();
    buffer.undo();
    EXPECT_EQ(buffer.text(), U"abcdef") << "consecutive backspaces are one step";

    buffer.set_selection(0, 3);
    buffer.replace_selection(U"XYZ");
    buffer.undo();
    EXPECT_EQ(buffer.text(), U"abcdef");
    EXPECT_EQ(buffer.selected_text(), U"abc") << "undo restores the selection too";

    // This deletes "abc", the selection that the undo above restored.
    buffer.delete_selection();
    buffer.undo();
    EXPECT_EQ(buffer.text(), U"abcdef");
}

TEST(EditBufferTest, SettingTheTextForgetsUndo) {
    EditBuffer buffer;
    EXPECT_FALSE(buffer.can_undo());
    EXPECT_FALSE(buffer.undo().changed);
    buffer.type_char(U'1');
    EXPECT_TRUE(buffer.can_undo());
    buffer.set_text(U"26");
    EXPECT_FALSE(buffer.can_undo());
    EXPECT_EQ(buffer.caret(), 0u);
}

TEST(EditBufferTest, ScrollingKeepsTheCaretInsideTheField) {
    EditBuffer buffer;
    const int width = 50;  // Five narrow characters.
    for (int i = 0; i < 12; ++i) {
        buffer.type_char(U'0' + static_cast<char32_t>(i % 10));
        buffer.keep_caret_visible(width, measure);
        const int caret = buffer.caret_x(measure) - buffer.scroll();
        ASSERT_GE(caret, 0);
        ASSERT_LE(caret, width - 1);
    }
    // After 12 characters the caret is at 120, and the scroll is the least that brings it to the
    // field's last column, 49: 120 - 49 = 71.
    EXPECT_EQ(buffer.scroll(), 120 - width + 1);

    buffer.move_caret(CaretStep::Home, Selection::Move);
    buffer.keep_caret_visible(width, measure);
    EXPECT_EQ(buffer.scroll(), 0);

    // Deleting from the end pulls the text back rather than leaving the field empty.
    buffer.move_caret(CaretStep::End, Selection::Move);
    buffer.keep_caret_visible(width, measure);
    // Leaves two characters, 20 pixels wide, which fit in 50, so the scroll returns to 0.
    buffer.set_selection(2, -1);
    buffer.delete_selection();
    buffer.keep_caret_visible(width, measure);
    EXPECT_EQ(buffer.scroll(), 0);
}

TEST(EditBufferTest, ScrollingCountsTheComposition) {
    EditBuffer buffer = with_text(U"1234", 4);
    buffer.set_composition(U"WWW");
    buffer.keep_caret_visible(50, measure);
    EXPECT_EQ(buffer.shown_text(), U"1234WWW");
    // 40 pixels of text and 3 * 20 of composition put the caret at 100, and the scroll is then 100
    // - 49 = 51.
    EXPECT_EQ(buffer.caret_x(measure), 100);
    EXPECT_EQ(buffer.scroll(), 51);
    EXPECT_EQ(buffer.text(), U"1234") << "the composition is not text until committed";
}

TEST(EditBufferTest, ClickPositionPicksTheNearestCaretPosition) {
    EditBuffer buffer = with_text(U"aWb", 0);  // Boundaries at 0, 10, 30, 40.
    // A click goes to the nearer side of the character it hits. The middles are at 5, 20 and 35,
    // so 19 gives 1 and 21 gives 2. Positions outside the text go to its nearer end.
    const std::vector<std::pair<int, std::size_t>> cases = {{-5, 0}, {4, 0},  {6, 1},  {19, 1},
                                                            {21, 2}, {36, 3}, {500, 3}};
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(buffer.index_at(x, measure), expected) << "x = " << x;
    }
}

TEST(EditBufferTest, ClickPositionAccountsForTheScroll) {
    EditBuffer buffer = with_text(U"0123456789", 10);
    buffer.keep_caret_visible(50, measure);
    ASSERT_EQ(buffer.scroll(), 51);
    // The scroll is added to the click first: 0 becomes 51, nearest to the boundary at 50, which
    // is index 5, and 49 becomes 100, index 10.
    EXPECT_EQ(buffer.index_at(0, measure), 5u);
    EXPECT_EQ(buffer.index_at(49, measure), 10u);
}

}  // namespace
}  // namespace plat::window::controls
