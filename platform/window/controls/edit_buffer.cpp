#include "platform/window/controls/edit_buffer.h"

#include <algorithm>
#include <cassert>

namespace plat::window::controls {
namespace {

// Character classes for word moves: a word is a run of one class other than Space, so that
// "1000.5 yen" stops at "1000", ".", "5" and "yen".
enum class CharClass { Space, Punctuation, Word };

CharClass class_of(char32_t c) {
    if (c == U' ' || c == U'\t' || c == U'\u3000') {
        return CharClass::Space;
    }
    const bool ascii_punctuation = (c >= U'!' && c <= U'/') || (c >= U':' && c <= U'@') ||
                                   (c >= U'[' && c <= U'`') || (c >= U'{' && c <= U'~');
    const bool cjk_punctuation = c >= U'\u3001' && c <= U'\u3003';
    return ascii_punctuation || cjk_punctuation ? CharClass::Punctuation : CharClass::Word;
}

bool is_control(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

std::u32string_view first_line(std::u32string_view text) {
    const std::size_t line_break = text.find_first_of(U"\r\n");
    return line_break == std::u32string_view::npos ? text : text.substr(0, line_break);
}

}  // namespace

std::u32string EditBuffer::selected_text() const {
    return text_.substr(selection_start(), selection_end() - selection_start());
}

void EditBuffer::set_limit(std::size_t limit) {
    limit_ = limit == 0 ? kMaximumLimit : limit;
}

void EditBuffer::set_text(std::u32string text) {
    text_ = std::move(text);
    edges_.assign(1, 0);
    caret_ = 0;
    anchor_ = 0;
    undo_.reset();
    run_ = Run::None;
    scroll_ = 0;
}

void EditBuffer::set_selection(long start, long end) {
    run_ = Run::None;
    const auto clamp = [this](long position) {
        return position < 0 ? text_.size()
                            : std::min(static_cast<std::size_t>(position), text_.size());
    };
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    anchor_ = clamp(start);
    caret_ = clamp(end);
}

void EditBuffer::move_caret(CaretStep step, Selection selection) {
    std::size_t target = caret_;
    switch (step) {
        case CaretStep::CharLeft:
            target = caret_ == 0 ? 0 : caret_ - 1;
            break;
        case CaretStep::CharRight:
            target = std::min(caret_ + 1, text_.size());
            break;
        case CaretStep::WordLeft:
            target = word_left(caret_);
            break;
        case CaretStep::WordRight:
            target = word_right(caret_);
            break;
        case CaretStep::Home:
            target = 0;
            break;
        case CaretStep::End:
            target = text_.size();
            break;
    }
    // Left and Right without Shift collapse a selection to its near end, as users expect.
    if (selection == Selection::Move && has_selection()) {
        if (step == CaretStep::CharLeft) {
            target = selection_start();
        } else if (step == CaretStep::CharRight) {
            target = selection_end();
        }
    }
    place_caret(target, selection);
}

void EditBuffer::place_caret(std::size_t index, Selection selection) {
    run_ = Run::None;
    caret_ = std::min(index, text_.size());
    if (selection == Selection::Move) {
        anchor_ = caret_;
    }
}

EditOutcome EditBuffer::type_char(char32_t c) {
    if (is_control(c)) {
        return {};
    }
    const std::u32string_view one(&c, 1);
    return replace_range(selection_start(), selection_end(), one, Run::Typing);
}

EditOutcome EditBuffer::replace_selection(std::u32string_view text) {
    return replace_range(selection_start(), selection_end(), first_line(text), Run::None);
}

EditOutcome EditBuffer::delete_backward() {
    if (has_selection()) {
        return delete_selection();
    }
    if (caret_ == 0) {
        return {};
    }
    return replace_range(caret_ - 1, caret_, {}, Run::Deleting);
}

EditOutcome EditBuffer::delete_forward() {
    if (has_selection()) {
        return delete_selection();
    }
    if (caret_ == text_.size()) {
        return {};
    }
    return replace_range(caret_, caret_ + 1, {}, Run::Deleting);
}

EditOutcome EditBuffer::delete_selection() {
    if (!has_selection()) {
        return {};
    }
    return replace_range(selection_start(), selection_end(), {}, Run::None);
}

EditOutcome EditBuffer::undo() {
    if (!undo_) {
        return {};
    }
    // Swaps the step's part of the text with what it replaced, so that a second undo redoes.
    UndoStep& step = *undo_;
    std::u32string edit = text_.substr(step.start, step.length);
    patch_layout(step.start, step.start + step.length, step.removed);
    text_.replace(step.start, step.length, step.removed);
    const EditOutcome outcome{true, false, step.start, step.length, step.removed.size()};
    const std::size_t caret = caret_;
    const std::size_t anchor = anchor_;
    caret_ = step.caret;
    anchor_ = step.anchor;
    step.length = step.removed.size();
    step.removed = std::move(edit);
    step.caret = caret;
    step.anchor = anchor;
    run_ = Run::None;
    return outcome;
}

void EditBuffer::begin_edit(Run run, std::size_t start, std::size_t end, std::size_t inserted) {
    if (run != Run::None && run == run_ && undo_) {
        UndoStep& step = *undo_;
        const std::size_t step_end = step.start + step.length;
        if (start == step_end && end == start) {
            step.length += inserted;  // Typing on after the step's characters.
            return;
        }
        if (inserted == 0 && step.length == 0 && end == step.start) {
            step.removed.insert(0, text_, start, end - start);  // Backspace before them.
            step.start = start;
            return;
        }
        if (inserted == 0 && step.length == 0 && start == step.start) {
            step.removed.append(text_, start, end - start);  // Delete after them.
            return;
        }
    }
    undo_ = UndoStep{start, inserted, text_.substr(start, end - start), caret_, anchor_};
}

EditOutcome EditBuffer::replace_range(std::size_t start, std::size_t end, std::u32string_view text,
                                      Run run) {
    const std::size_t kept = text_.size() - (end - start);
    const std::size_t room = kept >= limit_ ? 0 : limit_ - kept;
    const bool cut = text.size() > room;
    const std::u32string_view inserted = cut ? text.substr(0, room) : text;
    if (inserted.empty() && start == end) {
        return {false, cut};
    }
    begin_edit(run, start, end, inserted.size());
    patch_layout(start, end, inserted);
    text_.replace(start, end - start, inserted);
    caret_ = start + inserted.size();
    anchor_ = caret_;
    end_edit(run);
    return {true, cut, start, end - start, inserted.size()};
}

std::size_t EditBuffer::word_left(std::size_t from) const {
    std::size_t i = from;
    while (i > 0 && class_of(text_[i - 1]) == CharClass::Space) {
        --i;
    }
    if (i == 0) {
        return 0;
    }
    const CharClass word = class_of(text_[i - 1]);
    while (i > 0 && class_of(text_[i - 1]) == word) {
        --i;
    }
    return i;
}

std::size_t EditBuffer::word_right(std::size_t from) const {
    std::size_t i = from;
    if (i < text_.size() && class_of(text_[i]) != CharClass::Space) {
        const CharClass word = class_of(text_[i]);
        while (i < text_.size() && class_of(text_[i]) == word) {
            ++i;
        }
    }
    while (i < text_.size() && class_of(text_[i]) == CharClass::Space) {
        ++i;
    }
    return i;
}

void EditBuffer::select_word_at(std::size_t index) {
    run_ = Run::None;
    if (text_.empty()) {
        caret_ = anchor_ = 0;
        return;
    }
    // At the end of the text the word is the one before it.
    const std::size_t at = std::min(index, text_.size() - 1);
    const CharClass word = class_of(text_[at]);
    std::size_t start = at;
    while (start > 0 && class_of(text_[start - 1]) == word) {
        --start;
    }
    std::size_t end = at + 1;
    while (end < text_.size() && class_of(text_[end]) == word) {
        ++end;
    }
    anchor_ = start;
    caret_ = end;
}

void EditBuffer::set_advance(CharAdvance advance) {
    advance_ = std::move(advance);
    edges_.assign(1, 0);
}

void EditBuffer::extend_layout(std::size_t index) const {
    const std::size_t wanted = std::min(index, text_.size()) + 1;
    if (edges_.size() >= wanted) {
        return;
    }
    edges_.reserve(text_.size() + 1);
    int x = edges_.back();
    for (std::size_t i = edges_.size() - 1; i + 1 < wanted; ++i) {
        x += advance_ ? advance_(text_[i]) : 0;
        edges_.push_back(x);
    }
}

void EditBuffer::patch_layout(std::size_t start, std::size_t end, std::u32string_view inserted) {
    if (edges_.size() <= end) {
        // The change begins inside or after the known part: keep what lies before it.
        edges_.resize(std::min(edges_.size(), start + 1));
        return;
    }
    // Edges up to `start` stay; the inserted characters get new ones; those after `end` move by
    // the change in width.
    std::vector<int> middle;
    middle.reserve(inserted.size());
    int x = edges_[start];
    for (const char32_t c : inserted) {
        x += advance_ ? advance_(c) : 0;
        middle.push_back(x);
    }
    const int delta = x - edges_[end];
    for (std::size_t i = end + 1; i < edges_.size(); ++i) {
        edges_[i] += delta;
    }
    const auto first = edges_.begin() + static_cast<std::ptrdiff_t>(start) + 1;
    edges_.erase(first, edges_.begin() + static_cast<std::ptrdiff_t>(end) + 1);
    edges_.insert(edges_.begin() + static_cast<std::ptrdiff_t>(start) + 1, middle.begin(),
                  middle.end());
}

int EditBuffer::x_of(std::size_t index) const {
    index = std::min(index, text_.size());
    extend_layout(index);
    return edges_[index];
}

int EditBuffer::composition_width() const {
    int width = 0;
    for (const char32_t c : composition_) {
        width += advance_ ? advance_(c) : 0;
    }
    return width;
}

int EditBuffer::shown_x_of(std::size_t index) const {
    return x_of(index) + (index > caret_ ? composition_width() : 0);
}

std::u32string EditBuffer::shown_text() const {
    std::u32string shown = text_;
    shown.insert(caret_, composition_);
    return shown;
}

void EditBuffer::check_invariants() const {
    assert(caret_ <= text_.size() && anchor_ <= text_.size());
}

void EditBuffer::keep_caret_visible(int width) {
    check_invariants();
    const int caret = caret_x();
    const int total = x_of(text_.size()) + composition_width();
    // The caret is one pixel wide; it is visible when scroll <= caret <= scroll + width - 1.
    if (caret < scroll_) {
        scroll_ = caret;
    } else if (caret > scroll_ + width - 1) {
        scroll_ = caret - width + 1;
    }
    scroll_ = std::max(0, std::min(scroll_, total - width + 1));
    // The field starts with a whole character, never with the sliver of one: the scroll moves on
    // to the next character's left edge. The caret lies on an edge, so it stays at or right of
    // the field's left edge, and moves left, so it stays inside the field.
    scroll_ = shown_edge_at_or_after(scroll_);
    assert(scroll_ >= 0 && (width <= 0 || (scroll_ <= caret && caret < scroll_ + width)));
}

int EditBuffer::shown_edge_at_or_after(int x) const {
    const std::size_t before = shown_index_at_or_before(x);
    if (shown_x_of(before) >= x) {
        return shown_x_of(before);
    }
    // Between the caret and the next character lie the composition's characters.
    if (before == caret_) {
        int edge = x_of(caret_);
        for (const char32_t c : composition_) {
            edge += advance_ ? advance_(c) : 0;
            if (edge >= x) {
                return edge;
            }
        }
    }
    return before < text_.size() ? shown_x_of(before + 1) : x;
}

std::size_t EditBuffer::index_at(int x) const {
    const int target = x + scroll_;
    extend_layout(text_.size());
    // Edges grow with the index: find the first reaching the target, then pick whichever of it
    // and the one before lies nearer.
    const auto first = std::lower_bound(edges_.begin(), edges_.end(), target);
    const auto low = static_cast<std::size_t>(first - edges_.begin());
    if (low == 0) {
        return 0;
    }
    if (low > text_.size()) {
        return text_.size();
    }
    const int after = edges_[low];
    const int before = edges_[low - 1];
    return target - before < after - target ? low - 1 : low;
}

std::size_t EditBuffer::shown_index_at_or_before(int x) const {
    extend_layout(text_.size());
    std::size_t low = 0;
    std::size_t high = text_.size();
    // The largest index in [0, size] whose shown x is <= x; shown x grows with the index.
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (shown_x_of(middle) <= x) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

}  // namespace plat::window::controls
