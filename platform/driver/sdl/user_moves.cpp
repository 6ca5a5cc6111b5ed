/*
 * Matches each move against the window last hit-tested; mouse motion or a button event in
 * whichever window clears that memory.
 */
#include "platform/driver/sdl/user_moves.h"

namespace plat::driver::sdl {

bool UserMoves::is_user_move(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_HIT_TEST) {
                dragged_ = event.window.windowID;
            }
            // Without the zero test, a move with window ID 0 would pass while no drag runs.
            return event.window.event == SDL_WINDOWEVENT_MOVED && dragged_ != 0 &&
                   event.window.windowID == dragged_;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            dragged_ = 0;
            return false;
        default:
            return false;
    }
}

}  // namespace plat::driver::sdl
