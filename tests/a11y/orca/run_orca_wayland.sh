#!/bin/sh
# Runs the Orca scenario's main steps with the program on Wayland: a headless sway (no Xwayland)
# shows the program, which uses its native Wayland driver, while Orca 43, which needs an X
# display, runs on a virtual X server beside it, in the same D-Bus session and on the same
# accessibility bus. Keys come from wtype's virtual keyboard. Otherwise as run_orca.sh.
# Usage: run_orca_wayland.sh QUORVANE_EXECUTABLE [LOG_FOLDER]
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
logs="${2:-$scratch}"
mkdir -p "$logs" "$scratch/home" "$scratch/config/speech-dispatcher" "$scratch/orca"
cp "$here/speechd.conf" "$scratch/config/speech-dispatcher/speechd.conf"
echo "default_driver=null" >"$scratch/home/.libao"
# The program, started by the scenario, on the Wayland display only.
cat >"$scratch/program" <<'PROGRAM'
#!/bin/sh
unset DISPLAY
export WAYLAND_DISPLAY="$QUORVANE_WAYLAND_DISPLAY"
exec "$QUORVANE_PROGRAM"
PROGRAM
chmod +x "$scratch/program"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache"
export QUORVANE_PROGRAM="$1"
unset NO_AT_BRIDGE GNOME_ACCESSIBILITY WAYLAND_DISPLAY
# sway_session.sh gives the command sway's runtime folder and Wayland display, without DISPLAY:
# the scenario and Orca take the X display back, and only the program and wtype use Wayland.
cat >"$scratch/scenario" <<'SCENARIO'
#!/bin/sh
export QUORVANE_WAYLAND_DISPLAY="$WAYLAND_DISPLAY" DISPLAY="$ORCA_DISPLAY"
unset WAYLAND_DISPLAY
exec /usr/bin/python3 "$@"
SCENARIO
chmod +x "$scratch/scenario"
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  dbus-run-session -- sh -c '
    gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
    ORCA_DISPLAY="$DISPLAY" exec "$@"' \
  sh "$here/../../lanes/sway_session.sh" "$scratch/scenario" "$here/orca_scenario.py" \
  "$scratch/program" "$logs" "$scratch/orca"
