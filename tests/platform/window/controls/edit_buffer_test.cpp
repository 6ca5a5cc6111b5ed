/*
 * Tests the text model behind an edit field without any window: caret, selection, typing, limit,
 * undo, scrolling and hit testing. A test sets up a buffer with fixed character widths, applies
 * edits and compares the text, positions and reported outcomes with values worked out by hand.
 * Positions count characters, while scrolling and clicks are in pixels. Scrolling is not updated
 * by the edits alone: the tests call keep_caret_visible with the field's width before they look at
 * it.
 */
#include "platform/window/controls/edit_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat::window::controls::test {
namespace {

// Every character is 10 pixels wide, except 'W' at 20: simple enough to work out by hand,
// uneven enough to catch a measure taken per character count.
int advance(char32_t c) {
    return c == U'W' ? 20 : 10;
}

// Narrows each key to a char for use in failure messages.
std::string text_for(std::u32string_view keys) {
    return std::string(keys.begin(), keys.end());  // The keys are ASCII.
}

// The caret is placed last because setting the text puts it at 0.
EditBuffer with_text(std::u32string text, std::size_t caret) {
    EditBuffer buffer;
    buffer.set_advance(advance);
    buffer.set_text(std::move(text));
    buffer.place_caret(caret, Selection::Move);
    return buffer;
}

// Characters go in one by one, as from a keyboard, so that undo sees a typing run and not a paste.
// Outcomes are dropped, so a refused character goes unnoticed here.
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

// A step right by word passes the rest of the word and the spaces after it: in "one  two" from 1
// the word ends at 3 and the next starts at 5. Punctuation is a word of its own, so "1000.5" stops
// at 4 and then at 5. The ideographic space counts as a space.
TEST(EditBufferTest, CaretStepsLandWhereTheKeysPromise) {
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

// The anchor stays at 2 throughout: End selects 2 to 11, a word left shrinks that to 2 to 6, and
// Home flips it to 0 to 2.
TEST(EditBufferTest, ShiftMovesExtendFromTheAnchorAndPlainArrowsCollapse) {
    EditBuffer buffer = with_text(U"hello world", 2);
    buffer.move_caret(CaretStep::End, Selection::Extend);
    EXPECT_EQ(buffer.selected_text(), U"llo world");
    buffer.move_caret(CaretStep::WordLeft, Selection::Extend);
    EXPECT_EQ(buffer.selected_text(), U"llo ");
    buffer.move_caret(CaretStep::Home, Selection::Extend);  // Crosses the anchor.
    EXPECT_EQ(buffer.selected_text(), U"he");
    EXPECT_EQ(buffer.anchor(), 2u);

    // The caret is at 0 with 0 to 2 selected, so a plain step would give 1; the 2 shows that the
    // selection collapsed instead.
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

    // A start of -1 only drops the selection. The second value is ignored, so the caret stays at 2
    // and does not go to 0.
    buffer.set_selection(-1, 0);
    EXPECT_FALSE(buffer.has_selection());
    EXPECT_EQ(buffer.caret(), 2u);

    // An end past the text is cut back to its length, 6.
    buffer.set_selection(3, 100);
    EXPECT_EQ(buffer.selected_text(), U"def");
}

TEST(EditBufferTest, TypingReplacesTheSelectionAndRefusesControlCharacters) {
    EditBuffer buffer = with_text(U"12345", 0);
    buffer.set_selection(1, 4);
    EXPECT_TRUE(buffer.type_char(U'x').changed);
    EXPECT_EQ(buffer.text(), U"1x5");
    EXPECT_EQ(buffer.caret(), 2u);
    // Backspace, Enter, Tab, Escape and Delete can arrive as characters too; they must not end up
    // in the text.
    for (const char32_t control : {U'\b', U'\r', U'\t', char32_t{0x1B}, char32_t{0x7F}}) {
        EXPECT_FALSE(buffer.type_char(control).changed);
    }
    EXPECT_EQ(buffer.text(), U"1x5");
}

TEST(EditBufferTest, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
    EditBuffer buffer = with_text(U"電気代", 1);
    EXPECT_TRUE(buffer.delete_backward().changed);
    EXPECT_EQ(buffer.text(), U"気代");
    EXPECT_FALSE(buffer.delete_backward().changed) << "nothing before the caret";
    EXPECT_TRUE(buffer.delete_forward().changed);
    EXPECT_EQ(buffer.text(), U"代");
    buffer.move_caret(CaretStep::End, Selection::Move);
    EXPECT_FALSE(buffer.delete_forward().changed) << "nothing after the caret";

    // With a selection both keys remove just that and no neighbour: 1 to 3 takes "bc" from
    // "abcdef", then "de" from "adef".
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
    // The text from the first line break on is dropped, be it CR LF or a lone LF. The caret ends
    // up after the pasted part, so the next paste continues there.
    buffer.replace_selection(U"26\r\n27");
    EXPECT_EQ(buffer.text(), U"[26]");
    buffer.replace_selection(U"x\ny");
    EXPECT_EQ(buffer.text(), U"[26x]");
    EXPECT_EQ(buffer.caret(), 4u);
}

TEST(EditBufferTest, LimitCutsPastesAndRefusesTypingAtTheLimit) {
    EditBuffer buffer;
    EXPECT_EQ(buffer.limit(), 32767u);
    const std::u32string long_paste(40000, U'円');
    // A paste that is too long is cut, not refused, so the outcome reports both a change and the
    // limit. Typing at the limit changes nothing and reports only the limit.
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
    // Replacing two characters by one left 32767 - 2 + 1 = 32766, so there is room for one more:
    // "a" goes in after the 1 and "b" is cut.
    const EditOutcome filled = buffer.replace_selection(U"ab");
    EXPECT_TRUE(filled.hit_limit);
    EXPECT_EQ(buffer.text().substr(0, 3), U"1a円");
}

TEST(EditBufferTest, LimitKeepsCharactersBeyondTheBasicPlaneWhole) {
    EditBuffer buffer(3);
    // The limit of 3 counts whole code points, so "ab" and one emoji fit. Counted in UTF-16 units
    // they would already make 4.
    buffer.replace_selection(U"ab\U0001F600\U0001F600");
    EXPECT_EQ(buffer.text(), U"ab\U0001F600");
}

TEST(EditBufferTest, ChangingTheLimitKeepsLongerTextAndZeroMeansMaximum) {
    EditBuffer buffer = with_text(U"abcdef", 6);
    // Lowering the limit below the current length of 6 cuts nothing; it only stops the text from
    // growing.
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
    // Moving the caret ends the typing run, so "00" and "1" are separate steps for undo.
    buffer.move_caret(CaretStep::Home, Selection::Move);
    type(buffer, U"1");
    EXPECT_EQ(buffer.text(), U"12600");

    EXPECT_TRUE(buffer.undo().changed);
    EXPECT_EQ(buffer.text(), U"2600") << "only the last run, typed after the caret moved";
    EXPECT_EQ(buffer.caret(), 0u);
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

    // Works on "abc", the selection that the undo above has just restored.
    buffer.delete_selection();
    buffer.undo();
    EXPECT_EQ(buffer.text(), U"abcdef");
}

TEST(EditBufferTest, UndoAndRedoRestoreWholeTextsFromTheChangedPartAlone) {
    // Keys: a character types it, '<' is Backspace, '>' is Delete.
    struct Case {
        std::u32string text;
        std::size_t anchor;
        std::size_t caret;
        std::u32string keys;
        std::u32string after;
        std::u32string undone;
    };
    // In the second row two Backspaces from 3 take "c" and "b", then two Deletes take "d" and "e",
    // and one undo restores all four. In the fifth, "xy<z" goes through "abxy" and "abx" to
    // "abxz": the Backspace and the "z" start new runs, so undo goes back only to "abx".
    const std::vector<Case> cases = {
        {U"abcdef", 3, 3, U">>>", U"abc", U"abcdef"},
        {U"abcdef", 3, 3, U"<<>>", U"af", U"abcdef"},  // Backspaces and Deletes: one run.
        {U"abcdef", 1, 4, U"XY", U"aXYef", U"abcdef"},
        {U"abcdef", 1, 4, U"<", U"aef", U"abcdef"},
        {U"ab", 2, 2, U"xy<z", U"abxz", U"abx"},  // Only the last run.
        {U"ab", 0, 0, U"12", U"12ab", U"ab"},
    };
    for (const Case& c : cases) {
        EditBuffer buffer = with_text(c.text, c.caret);
        // Sets anchor and caret in that order; where they are equal there is no selection and the
        // caret just stays.
        buffer.set_selection(static_cast<long>(c.anchor), static_cast<long>(c.caret));
        const std::size_t selection_start = buffer.selection_start();
        const std::size_t selection_end = buffer.selection_end();
        for (const char32_t key : c.keys) {
            const EditOutcome outcome = key == U'<'   ? buffer.delete_backward()
                                        : key == U'>' ? buffer.delete_forward()
                                                      : buffer.type_char(key);
            // Each key in the table has to take effect, or the expected texts would describe other
            // edits.
            ASSERT_TRUE(outcome.changed);
        }
        ASSERT_EQ(buffer.text(), c.after) << text_for(c.keys);
        const std::size_t caret_after = buffer.caret();
        const EditOutcome undone = buffer.undo();
        EXPECT_EQ(buffer.text(), c.undone) << text_for(c.keys);
        // The outcome names the changed part exactly: applying it to the text before gives the
        // text after.
        std::u32string patched = c.after;
        // An undo from "aXYef" to "abcdef" that reports start 1, 2 removed and 3 inserted replaces
        // "XY" by "bcd".
        patched.replace(undone.start, undone.removed,
                        buffer.text().substr(undone.start, undone.inserted));
        EXPECT_EQ(patched, buffer.text()) << text_for(c.keys);
        // Skipped for the row whose undo ends at "abx", because that is not the state the
        // selection was saved in.
        if (c.undone == c.text) {
            // Back to the start: the selection is the start's as well.
            EXPECT_EQ(buffer.selection_start(), selection_start) << text_for(c.keys);
            EXPECT_EQ(buffer.selection_end(), selection_end) << text_for(c.keys);
        }
        // A second undo acts as a redo and must bring back the caret as well as the text.
        buffer.undo();
        EXPECT_EQ(buffer.text(), c.after) << "redo of " << text_for(c.keys);
        EXPECT_EQ(buffer.caret(), caret_after) << "redo of " << text_for(c.keys);
    }
}

TEST(EditBufferTest, SettingTheTextForgetsUndo) {
    EditBuffer buffer;
    EXPECT_FALSE(buffer.can_undo());
    EXPECT_FALSE(buffer.undo().changed);
    buffer.type_char(U'1');
    EXPECT_TRUE(buffer.can_undo());
    // Besides dropping the undo step, this moves the caret from 1 back to 0.
    buffer.set_text(U"26");
    EXPECT_FALSE(buffer.can_undo());
    EXPECT_EQ(buffer.caret(), 0u);
}

// Whether the field's left edge falls on the left edge of a shown character (or the end).
bool scrolled_to_an_edge(const EditBuffer& buffer) {
    // Walks the left edges of the shown characters, composition included, and compares each with
    // the scroll before adding that character's width. For "aW" the edges are 0, 10 and, as the
    // end, 30.
    int x = 0;
    for (const char32_t c : buffer.shown_text()) {
        if (x == buffer.scroll()) {
            return true;
        }
        x += advance(c);
    }
    return x == buffer.scroll();
}

TEST(EditBufferTest, ScrollingKeepsTheCaretInsideTheField) {
    EditBuffer buffer;
    buffer.set_advance(advance);
    const int width = 50;  // Five narrow characters.
    for (int i = 0; i < 12; ++i) {
        buffer.type_char(U'0' + static_cast<char32_t>(i % 10));
        buffer.keep_caret_visible(width);
        // The caret's position within the field. It may be at most width - 1, so that its own
        // pixel column still lies inside.
        const int caret = buffer.caret_x() - buffer.scroll();
        ASSERT_GE(caret, 0);
        ASSERT_LE(caret, width - 1);
    }
    // 71 would do for the caret; the field starts with a whole character instead.
    EXPECT_EQ(buffer.scroll(), 80);

    buffer.move_caret(CaretStep::Home, Selection::Move);
    buffer.keep_caret_visible(width);
    EXPECT_EQ(buffer.scroll(), 0);

    // Deleting from the end pulls the text back rather than leaving the field empty.
    buffer.move_caret(CaretStep::End, Selection::Move);
    // Scrolls away from 0 first, so that the 0 expected below is a real move. The two characters
    // left are 20 pixels wide and fit the field of 50.
    buffer.keep_caret_visible(width);
    buffer.set_selection(2, -1);
    buffer.delete_selection();
    buffer.keep_caret_visible(width);
    EXPECT_EQ(buffer.scroll(), 0);
}

TEST(EditBufferTest, ScrollingShowsWholeCharactersFromTheLeftEdge) {
    // Narrow and wide characters, fields narrower than one wide character up to several: typed
    // to the end, walked back to the start and forth again, then composed at the end.
    const std::u32string text = U"aWbWWc0123W45";
    // At 15 the field is narrower than a "W", so a wide character can never be shown whole; the
    // rules on the left edge and the caret must hold even then.
    for (const int width : {15, 25, 50, 61}) {
        EditBuffer buffer;
        buffer.set_advance(advance);
        // Scrolls and then checks after each single step, because the new scroll depends on the
        // one the step before left behind.
        const auto check = [&](const char* step) {
            buffer.keep_caret_visible(width);
            EXPECT_TRUE(scrolled_to_an_edge(buffer))
                << step << ", width " << width << ": scrolled to " << buffer.scroll();
            EXPECT_GE(buffer.caret_x(), buffer.scroll()) << step << ", width " << width;
            EXPECT_LT(buffer.caret_x(), buffer.scroll() + width) << step << ", width " << width;
        };
        for (const char32_t c : text) {
            buffer.type_char(c);
            check("typing");
        }
        // As many steps as there are characters take the caret from the end exactly to 0, and the
        // loop after this one takes it back to the end.
        for (std::size_t i = 0; i < text.size(); ++i) {
            buffer.move_caret(CaretStep::CharLeft, Selection::Move);
            check("left");
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            buffer.move_caret(CaretStep::CharRight, Selection::Move);
            check("right");
        }
        for (const std::u32string composition : {U"W", U"aWa", U"WWWW"}) {
            buffer.set_composition(composition);
            check("composing");
        }
    }
}

TEST(EditBufferTest, ScrollingCountsTheComposition) {
    EditBuffer buffer = with_text(U"1234", 4);
    // The text is 40 pixels wide and the composition 60, which puts the caret at 100. It needs a
    // scroll of at least 100 - 49 = 51, and the next character edge is 60.
    buffer.set_composition(U"WWW");
    buffer.keep_caret_visible(50);
    EXPECT_EQ(buffer.shown_text(), U"1234WWW");
    EXPECT_EQ(buffer.caret_x(), 100);
    EXPECT_EQ(buffer.scroll(), 60) << "the first whole character: the composition's first W";
    EXPECT_EQ(buffer.text(), U"1234") << "the composition is not text until committed";
}

TEST(EditBufferTest, ClickPositionPicksTheNearestCaretPosition) {
    EditBuffer buffer = with_text(U"aWb", 0);  // Boundaries at 0, 10, 30, 40.
    // The middle of a character decides between its two edges: the "W" runs from 10 to 30, so 19
    // goes to position 1 and 21 to position 2. Clicks beyond either end go to the first or last
    // position.
    const std::vector<std::pair<int, std::size_t>> cases = {{-5, 0}, {4, 0},  {6, 1},  {19, 1},
                                                            {21, 2}, {36, 3}, {500, 3}};
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(buffer.index_at(x), expected) << "x = " << x;
    }
}

TEST(EditBufferTest, ClickPositionAccountsForTheScroll) {
    EditBuffer buffer = with_text(U"0123456789", 10);
    buffer.keep_caret_visible(50);
    ASSERT_EQ(buffer.scroll(), 60);
    // The scroll is added to the click: 0 is pixel 60 of the text, the edge of character 6, and 49
    // is pixel 109, past the end at 100.
    EXPECT_EQ(buffer.index_at(0), 6u);
    EXPECT_EQ(buffer.index_at(49), 10u);
}

TEST(EditBufferTest, LayoutFollowsEveryKindOfEdit) {
    // After each edit the patched layout must equal one laid out afresh from the text.
    EditBuffer buffer = with_text(U"aWbWc", 0);
    // Sums the widths from the start and compares every edge, the one after the last character
    // included. A failed assertion leaves only this lambda, so the later edits still run.
    const auto expect_fresh = [&buffer](const char* after) {
        int x = 0;
        for (std::size_t i = 0; i <= buffer.text().size(); ++i) {
            ASSERT_EQ(buffer.x_of(i), x) << "edge " << i << " after " << after;
            if (i < buffer.text().size()) {
                x += advance(buffer.text()[i]);
            }
        }
    };
    ASSERT_EQ(buffer.x_of(5), 70);  // Lays the whole text out before the edits patch it.
    buffer.place_caret(2, Selection::Move);
    buffer.type_char(U'W');
    expect_fresh("typing in the middle");
    // The text is now "aWWbWc", so this selects "WWb"; the replacement gives "axyWWzWc" and shifts
    // the edges behind it.
    buffer.set_selection(1, 4);
    buffer.replace_selection(U"xyWWz");
    expect_fresh("replacing a selection with a longer text");
    // With the caret after "z", one key removes the "z" and the other the "W" behind it, leaving
    // "axyWWc".
    buffer.delete_backward();
    buffer.delete_forward();
    expect_fresh("deleting");
    buffer.move_caret(CaretStep::End, Selection::Move);
    buffer.type_char(U'W');
    expect_fresh("typing at the end");
    buffer.undo();
    expect_fresh("undo");
    buffer.set_selection(0, -1);
    buffer.delete_selection();
    // With the text empty, just the edge at 0 is left to compare.
    expect_fresh("deleting everything");
}

TEST(EditBufferTest, DoubleClickSelectsTheWordAtTheIndex) {
    struct Case {
        std::size_t index;
        std::size_t start;
        std::size_t end;
    };
    // "1000.5 yen": words "1000", ".", "5", " ", "yen".
    const std::vector<Case> cases = {{0, 0, 4}, {3, 0, 4},  {4, 4, 5},   {5, 5, 6},
                                     {6, 6, 7}, {8, 7, 10}, {10, 7, 10}, {99, 7, 10}};
    // The index names the character to its right, so 4 picks the point and 6 the space, each a
    // word of its own. Index 10, the end, and 99 beyond it both fall back to the last word.
    for (const Case& c : cases) {
        EditBuffer buffer = with_text(U"1000.5 yen", 0);
        buffer.select_word_at(c.index);
        EXPECT_EQ(buffer.selection_start(), c.start) << "index " << c.index;
        EXPECT_EQ(buffer.selection_end(), c.end) << "index " << c.index;
        EXPECT_EQ(buffer.caret(), c.end) << "the caret ends the word";
    }
    EditBuffer empty;
    // An empty text has no word to pick, and an index beyond it must leave the selection empty.
    empty.select_word_at(3);
    EXPECT_FALSE(empty.has_selection());
}

}  // namespace
}  // namespace plat::window::controls::test
