#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/window/menu/menu.h"

namespace plat::window::menu {

// Keys that move through an open menu.
enum class MenuKey { Up, Down, Home, End, Enter, Escape };

// Where a mouse event of the tracking loop happened: outside the popup, or inside it, over the
// item at `item` (none over the frame).
struct MenuHit {
    bool inside = false;
    std::optional<std::size_t> item;
};

// The result of one input: keep tracking, choose the item at `index`, or close without a
// choice.
struct TrackStep {
    enum class Kind { Continue, Choose, Cancel };
    Kind kind = Kind::Continue;
    std::size_t index = 0;

    static TrackStep keep() { return {}; }
    static TrackStep choose(std::size_t index) { return {Kind::Choose, index}; }
    static TrackStep cancel() { return {Kind::Cancel, 0}; }
};

// The state of an open popup menu, without any window: which item is highlighted, and what each
// key, character and mouse event does. Separators and greyed items are never highlighted by the
// keyboard and never chosen.
class MenuTracker {
public:
    explicit MenuTracker(std::vector<MenuItem> items) : items_(std::move(items)) {}

    const std::vector<MenuItem>& items() const { return items_; }
    std::optional<std::size_t> hot() const { return hot_; }

    // Highlights the first choosable item, as opening the menu by keyboard does.
    void highlight_first();

    // Up and Down move to the previous or next choosable item, wrapping around; Home and End to
    // the first and last; Enter chooses the highlighted item (or closes when none is); Escape
    // closes.
    TrackStep key(MenuKey key);
    // An access key: if exactly one item has it, that item is chosen at once (when greyed,
    // nothing happens); if several have it, the highlight moves to the next choosable one.
    TrackStep character(char32_t c);

    // The highlight follows the pointer over choosable items.
    TrackStep mouse_move(const MenuHit& hit);
    // A press outside the popup closes it; inside, it highlights.
    TrackStep mouse_down(const MenuHit& hit);
    // A release over a choosable item chooses it; elsewhere nothing happens.
    TrackStep mouse_up(const MenuHit& hit);

private:
    bool choosable(std::size_t index) const { return items_[index].enabled(); }
    // The next choosable item after `from` going `direction` (+1 or -1), wrapping around.
    std::optional<std::size_t> next_choosable(std::optional<std::size_t> from, int direction) const;

    std::vector<MenuItem> items_;
    std::optional<std::size_t> hot_;
};

}  // namespace plat::window::menu
