/*
 * Decides what keys, typed characters and mouse events do to an open menu. The handlers adjust the
 * highlight hot_ and answer with a TrackStep that says to keep tracking, choose an item by index,
 * or cancel. Since hot_ carries over between events, an arrow key continues from the item the
 * mouse last highlighted.
 */
#include "platform/window/menu/menu_tracker.h"

#include "platform/text/access_key.h"

namespace plat::window::menu {

void MenuTracker::highlight_first() {
    hot_ = next_choosable(std::nullopt, +1);
}

std::optional<std::size_t> MenuTracker::next_choosable(std::optional<std::size_t> from,
                                                       int direction) const {
    const std::size_t count = items_.size();
    if (count == 0) {
        return std::nullopt;
    }
    // With nothing highlighted, Down starts at the first item and Up at the last.
    std::size_t index = from ? *from : (direction > 0 ? count - 1 : 0);
    for (std::size_t step = 0; step < count; ++step) {
        // Wraps at both ends: with four items, Down from 3 gives (3 + 1) % 4 = 0 and Up from 0
        // gives (0 + 4 - 1) % 4 = 3. Adding count before subtracting keeps the unsigned index from
        // going below zero. The last of the count steps returns to the starting item, so a sole
        // choosable item stays highlighted.
        index = direction > 0 ? (index + 1) % count : (index + count - 1) % count;
        if (choosable(index)) {
            return index;
        }
    }
    return std::nullopt;
}

TrackStep MenuTracker::key(MenuKey key) {
    switch (key) {
        case MenuKey::Up:
            hot_ = next_choosable(hot_, -1);
            return TrackStep::keep();
        case MenuKey::Down:
            hot_ = next_choosable(hot_, +1);
            return TrackStep::keep();
        case MenuKey::Home:
            hot_ = next_choosable(std::nullopt, +1);
            return TrackStep::keep();
        case MenuKey::End:
            hot_ = next_choosable(std::nullopt, -1);
            return TrackStep::keep();
        case MenuKey::Enter:
            if (hot_ && choosable(*hot_)) {
                return TrackStep::choose(*hot_);
            }
            // Enter with nothing highlighted closes the menu without a choice.
            return TrackStep::cancel();
        case MenuKey::Escape:
            return TrackStep::cancel();
    }
    return TrackStep::keep();
}

TrackStep MenuTracker::character(char32_t c) {
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].separator && text::matches_access_key(items_[i].text, c)) {
            matches.push_back(i);
        }
    }
    // A key that belongs to one item chooses it at once. A greyed item still counts as a match, so
    // a key shared with one only moves the highlight.
    if (matches.size() == 1) {
        if (!choosable(matches.front())) {
            return TrackStep::keep();
        }
        hot_ = matches.front();
        return TrackStep::choose(matches.front());
    }
    // Several items share the key: cycle the highlight through the choosable ones.
    std::optional<std::size_t> first;
    for (const std::size_t index : matches) {
        if (!choosable(index)) {
            continue;
        }
        if (!first) {
            first = index;
        }
        // Matches are in ascending order, so the first one past the highlight is next. With
        // matches 1, 3 and 5, a highlight on 3 moves to 5, and from 5 the loop finds none and
        // falls back to 1.
        if (hot_ && index > *hot_) {
            hot_ = index;
            return TrackStep::keep();
        }
    }
    if (first) {
        hot_ = first;
    }
    return TrackStep::keep();
}

TrackStep MenuTracker::mouse_move(const MenuHit& hit) {
    if (hit.item && *hit.item < items_.size() && choosable(*hit.item)) {
        hot_ = hit.item;
    } else {
        // Leaving the choosable items clears the highlight, so a following Down starts again from
        // the top.
        hot_.reset();
    }
    return TrackStep::keep();
}

TrackStep MenuTracker::mouse_down(const MenuHit& hit) {
    if (!hit.inside) {
        return TrackStep::cancel();
    }
    // Pressing inside only highlights; the choice is made on release, so the user can still slide
    // to another item.
    return mouse_move(hit);
}

TrackStep MenuTracker::mouse_up(const MenuHit& hit) {
    if (hit.inside && hit.item && *hit.item < items_.size() && choosable(*hit.item)) {
        hot_ = hit.item;
        return TrackStep::choose(*hit.item);
    }
    // A release elsewhere, even outside the menu, leaves it open; only a press outside cancels.
    return TrackStep::keep();
}

}  // namespace plat::window::menu
