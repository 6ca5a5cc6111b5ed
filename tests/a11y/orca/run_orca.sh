#!/bin/sh
# Runs the Orca scenario: a virtual X server with openbox (which binds no key, so Alt+Space
# reaches the program), a private D-Bus session in which at-spi-bus-launcher starts the
# accessibility bus, Orca 43 with speech-dispatcher's dummy output module and its debug log, and
# orca_scenario.py, which starts the program, presses keys with xdotool and reads what Orca said.
# Everything Orca, GLib and speech-dispatcher keep (settings, sockets) lives in a scratch folder.
# Usage: run_orca.sh QUORVANE_EXECUTABLE [LOG_FOLDER]   (IDLE_SECONDS: see orca_scenario.py)
# ORCA_SCENARIO names another scenario of this folder to run (orca_late_scenario.py).
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
logs="${2:-$scratch}"
mkdir -p "$logs" "$scratch/home" "$scratch/config/speech-dispatcher" "$scratch/runtime" "$scratch/orca"
chmod 700 "$scratch/runtime"
cp "$here/speechd.conf" "$scratch/config/speech-dispatcher/speechd.conf"
echo "default_driver=null" >"$scratch/home/.libao"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache"
unset NO_AT_BRIDGE GNOME_ACCESSIBILITY
# Not exec: the scratch folder goes when the session has ended.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  dbus-run-session -- sh -c '
    openbox --sm-disable --config-file "$3" >/dev/null 2>&1 &
    wm=$!
    gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
    status=0
    /usr/bin/python3 "$1" "$2" "$4" "$5" || status=$?
    kill "$wm" 2>/dev/null || true
    exit "$status"' sh "$here/${ORCA_SCENARIO:-orca_scenario.py}" "$1" "$here/../openbox-rc.xml" "$logs" "$scratch/orca"
