#!/bin/sh
# Runs the screen-reader scenario: a virtual X server with a window manager (which gives the
# keyboard back to the calculator when a dialog closes, as every desktop does), a D-Bus session
# inside it (so that the accessibility bus and registry it starts reach the X server for key
# synthesis), and the system's own Python with pyatspi.
# Usage: run_scenario.sh QUORVANE_EXECUTABLE
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
# The program takes the virtual X server, also when this runs on a Wayland desktop.
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  dbus-run-session -- sh -c '
    openbox --sm-disable --config-file "$3" >/dev/null 2>&1 &
    wm=$!
    status=0
    /usr/bin/python3 "$1" "$2" || status=$?
    kill "$wm" 2>/dev/null || true
    exit "$status"' sh "$here/screen_reader_scenario.py" "$1" "$here/openbox-rc.xml"
