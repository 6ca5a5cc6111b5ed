#pragma once

namespace plat::access::atk {

// ATK's own entry point for a text's range extents checks the range that a client sends before
// the object sees it, and logs a critical for every reversed, empty or negative one, so any
// client of the session's accessibility bus could fill the program's standard error with them.
// This filter drops exactly that message, which tells of a client's input and never of the
// program's (the bridge never calls that entry point itself), and hands every other critical of
// ATK's domain to GLib's default handler as before.
void install_atk_log_filter();

}  // namespace plat::access::atk
