#pragma once

namespace plat::driver::sdl {

// Keeps a harmless X error from ending the program. SDL wakes its own event wait by sending a
// message to one of the program's windows; when that window has just been destroyed the X server
// answers with BadWindow, and Xlib's default handler would end the whole process for it. Only
// that error (BadWindow on SendEvent) is ignored; every other error goes to the handler that was
// installed before. Call once, before SDL opens the display; it is harmless when SDL drives no X
// server.
void tolerate_stale_wakeups();

}  // namespace plat::driver::sdl
