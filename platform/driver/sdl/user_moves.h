#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>

namespace plat::driver::sdl {

// Tells the user's moves of a window apart from the window manager's placement. SDL reports both
// as the same "moved" event; only the user's (a drag of the caption, which starts with a hit test
// on it) are the platform's to apply. A window manager's placement, including transient
// positions it reports while it maps or decorates a window, is not. The drag lasts until the
// mouse is seen in a window again, as the window manager holds the pointer while it moves one.
class UserMoves {
public:
    // Looks at every event in order; true when a "moved" event is the user's move.
    bool is_user_move(const SDL_Event& event);

private:
    std::uint32_t dragged_ = 0;  // The SDL window being dragged, or 0.
};

}  // namespace plat::driver::sdl
