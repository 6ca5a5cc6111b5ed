#include "platform/window/controls/edit_buffer.h"

#include <algorithm>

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
    Snapshot current{text_, caret_, anchor_};
    text_ = std::move(undo_->text);
    caret_ = undo_->caret;
    anchor_ = undo_->anchor;
    undo_ = std::move(current);
    run_ = Run::None;
    return {true, false};
}

void EditBuffer::begin_edit(Run run) {
    if (run == Run::None || run != run_) {
        undo_ = Snapshot{text_, caret_, anchor_};
    }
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
    begin_edit(run);
    text_.replace(start, end - start, inserted);
    caret_ = start + inserted.size();
    anchor_ = caret_;
    end_edit(run);
    return {true, cut};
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

std::u32string EditBuffer::shown_text() const {
    std::u32string shown = text_;
    shown.insert(caret_, composition_);
    return shown;
}

int EditBuffer::caret_x(const TextMeasure& measure) const {
    return measure(shown_text().substr(0, caret_ + composition_.size()));
}

void EditBuffer::keep_caret_visible(int width, const TextMeasure& measure) {
    const int caret = caret_x(measure);
    const int total = measure(shown_text());
    // The caret is one pixel wide; it is visible when scroll <= caret <= scroll + width - 1.
    if (caret < scroll_) {
        scroll_ = caret;
    } else if (caret > scroll_ + width - 1) {
        scroll_ = caret - width + 1;
    }
    scroll_ = std::max(0, std::min(scroll_, total - width + 1));
}

std::size_t EditBuffer::index_at(int x, const TextMeasure& measure) const {
    const int target = x + scroll_;
    const std::u32string_view text(text_);
    // Prefix widths grow with the index: find the first prefix reaching the target, then pick
    // whichever of it and the one before lies nearer.
    std::size_t low = 0;
    std::size_t high = text.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (measure(text.substr(0, middle)) < target) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == 0) {
        return 0;
    }
    const int after = measure(text.substr(0, low));
    const int before = measure(text.substr(0, low - 1));
    return target - before < after - target ? low - 1 : low;
}

}  // namespace plat::window::controls
