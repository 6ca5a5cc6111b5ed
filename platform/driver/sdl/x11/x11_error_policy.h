#pragma once

namespace plat::driver::sdl {

// Keeps a harmless X error from ending the program. SDL wakes its own event wait by sending a
// message to one of the program's windows; when that window has just been destroyed the X server
// answers with BadWindow, and Xlib's default handler would end the whole process for it. Only
// that error (BadWindow on SendEvent) is ignored; every other error goes to the handler that was
// installed before. Call once, before SDL opens the display; it is harmless when SDL drives no X
// server.
void tolerate_stale_wakeups();

// Ends the program at once, with one line on standard error and exit status 1, when the
// connection to the X server is lost (the server ended or the display was closed). Xlib's own
// handler calls exit(), whose static destructors then call into SDL on the dead connection and
// can spin forever; this one writes its line and calls _exit(). Call after SDL has opened the
// display, so that it replaces any handler SDL installs there; harmless on other backends.
void end_when_the_server_goes();

}  // namespace plat::driver::sdl
