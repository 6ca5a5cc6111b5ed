#pragma once

// The choices that the window core's calls take, named rather than passed as bools.
namespace plat::window {

enum class Erase { No, Yes };                // Invalidation: erase the background first or not.
enum class Repaint { No, Yes };              // Moving: repaint what the move uncovers or not.
enum class Removal { Keep, Take };           // Peeking at the queue: leave the message or take it.
enum class Direction { Forward, Backward };  // Dialog navigation: Tab or Shift+Tab.
enum class Input { Enabled, Disabled };      // Whether a window takes input.

}  // namespace plat::window
