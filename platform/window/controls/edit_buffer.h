#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::window::controls {

// The advance in pixels of one character in the field's font, >= 0. The field lays its text out
// as the sum of its characters' advances.
using CharAdvance = std::function<int(char32_t)>;

// How a caret move treats the selection: Move drops it, Extend keeps the anchor (Shift held).
enum class Selection { Move, Extend };

// Caret moves of the editing keys.
enum class CaretStep { CharLeft, CharRight, WordLeft, WordRight, Home, End };

// What an edit did: whether the text changed, and whether the character limit cut the input
// short (the field then tells its parent EN_MAXTEXT).
struct EditOutcome {
    bool changed = false;
    bool hit_limit = false;
    // What changed, when it did: `removed` characters at `start` of the old text became
    // `inserted` characters at `start` of the new one.
    std::size_t start = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
};

// The editing state of a single-line edit field, without any window: the text, the caret and
// the selection anchor, one level of undo, the character limit, the input method's uncommitted
// composition and the horizontal scroll position.
//
// Invariants: caret() and anchor() lie in [0, text().size()]; text().size() <= limit() after
// every user edit (set_text, like the window's own text setting, is not limited). Positions and
// the limit count Unicode code points, so no edit ever splits a character.
//
// The layout (the x of every character) is kept as running sums of the advances, extended on
// demand and patched by each edit from the first changed character on, so a caret move costs the
// same in a text of 10 characters as in one of 32767, and typing at the end adds one sum.
class EditBuffer {
public:
    static constexpr std::size_t kDefaultLimit = 32767;
    // The limit that EM_LIMITTEXT with 0 asks for: as much as the field can hold.
    static constexpr std::size_t kMaximumLimit = 0x7FFFFFFE;

    explicit EditBuffer(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    const std::u32string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selection_start() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selection_end() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool has_selection() const { return caret_ != anchor_; }
    std::u32string selected_text() const;

    std::size_t limit() const { return limit_; }
    // Sets the limit for later edits; text already longer stays as it is. 0 means the maximum.
    void set_limit(std::size_t limit);

    // Replaces the whole text, as the window's own text setting does: caret at the start, no
    // selection, no undo, scrolled to the start, and no limit applied.
    void set_text(std::u32string text);

    // EM_SETSEL: anchor at `start`, caret at `end`. A negative start removes the selection and
    // leaves the caret where it is; a negative end, or one past the text, means the text's end.
    void set_selection(long start, long end);
    void select_all() { set_selection(0, -1); }
    void move_caret(CaretStep step, Selection selection);
    // A double click: selects the word (or the run of spaces or punctuation) at `index`, anchor
    // at its start, caret at its end.
    void select_word_at(std::size_t index);
    // Puts the caret at `index` (clamped to the text), as a mouse click or drag does.
    void place_caret(std::size_t index, Selection selection);

    // A typed character replaces the selection. Control characters (below U+0020 and U+007F)
    // are not text and are refused. Consecutive typed characters form one undo step.
    EditOutcome type_char(char32_t c);
    // Replaces the selection with `text` (paste, EM_REPLACESEL). A single-line field takes the
    // text up to its first line break; what would exceed the limit is cut off.
    EditOutcome replace_selection(std::u32string_view text);
    // Backspace: deletes the selection, or the character before the caret.
    EditOutcome delete_backward();
    // Delete: deletes the selection, or the character after the caret.
    EditOutcome delete_forward();
    // Cut and WM_CLEAR: deletes the selection only.
    EditOutcome delete_selection();

    // One level of undo: undo swaps the text with the state before the last edit, so a second
    // undo redoes it.
    bool can_undo() const { return undo_.has_value(); }
    EditOutcome undo();

    // The input method's uncommitted text, shown at the caret but not part of the text.
    const std::u32string& composition() const { return composition_; }
    void set_composition(std::u32string text) { composition_ = std::move(text); }

    // The font's advances; a new one lays the text out afresh. Until one is set every
    // character is 0 pixels wide.
    void set_advance(CharAdvance advance);

    // Horizontal scrolling: the pixel of the text (with the composition at the caret) that is
    // shown at the field's left edge. Never negative.
    int scroll() const { return scroll_; }
    // The text as shown: the composition inserted at the caret.
    std::u32string shown_text() const;
    // The x of the left edge of character `index` of the text (index <= size: its end).
    int x_of(std::size_t index) const;
    // The x of character `index` as shown: past the caret the composition pushes it right.
    int shown_x_of(std::size_t index) const;
    int composition_width() const;
    // Pixel position of the caret in the shown text (after the composition).
    int caret_x() const { return x_of(caret_) + composition_width(); }
    // Scrolls as little as needed to keep the caret inside a field `width` pixels wide, so
    // that no more than the caret's pixel is left empty after the end of the text, then on to the
    // next left edge of a character: the field's first character is always whole.
    void keep_caret_visible(int width);
    // The caret position nearest to pixel `x` of the field (x = 0 is its left edge).
    std::size_t index_at(int x) const;
    // The last index whose shown x is at most `x` (0 when none is): the first character that a
    // field scrolled to `x` shows, whole or in part.
    std::size_t shown_index_at_or_before(int x) const;

private:
    enum class Run { None, Typing, Deleting };
    // What undo puts back: the `length` characters at `start` of the text are the edit's, and
    // `removed` is what they replaced; with the caret and anchor from before. Only the changed
    // part is kept, so recording an edit costs the same however long the text is.
    struct UndoStep {
        std::size_t start = 0;
        std::size_t length = 0;
        std::u32string removed;
        std::size_t caret = 0;
        std::size_t anchor = 0;
    };

    // Records the undo step for replacing [start, end) with `inserted` characters, an edit of
    // kind `run`; consecutive edits of the same kind (typing, or deleting) that touch the step's
    // part share one step.
    void begin_edit(Run run, std::size_t start, std::size_t end, std::size_t inserted);
    void end_edit(Run run) {
        run_ = run;
        check_invariants();
    }
    // Asserts that the caret and the anchor lie in the text (debug builds only).
    void check_invariants() const;
    EditOutcome replace_range(std::size_t start, std::size_t end, std::u32string_view text,
                              Run run);
    // The first left edge of a shown character (or the end of the shown text) at or right of
    // `x`; `x` itself when beyond the end.
    int shown_edge_at_or_after(int x) const;
    std::size_t word_left(std::size_t from) const;
    std::size_t word_right(std::size_t from) const;
    // Lays out the text up to `index` (at most its end) when not done yet.
    void extend_layout(std::size_t index) const;
    // Patches the layout for the replacement of [start, end) of the old text by `inserted`.
    void patch_layout(std::size_t start, std::size_t end, std::u32string_view inserted);

    std::u32string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::size_t limit_;
    std::optional<UndoStep> undo_;
    Run run_ = Run::None;
    std::u32string composition_;
    int scroll_ = 0;
    CharAdvance advance_;
    // edges_[i] is the x of the left edge of character i; edges_[0] is 0. Only the first
    // edges_.size() edges are known; the rest are laid out on demand.
    mutable std::vector<int> edges_{0};
};

}  // namespace plat::window::controls
