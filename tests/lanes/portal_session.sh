#!/usr/bin/env bash
# Runs a command in a D-Bus session of its own in which the desktop portal (xdg-desktop-portal)
# answers Settings through its GTK backend from GNOME's gsettings keys, as on a GNOME desktop.
#   portal_session.sh COMMAND [ARGUMENT...]
# Runs inside a lane's session script (x11_session.sh, sway_session.sh), whose display the GTK
# backend opens. The settings live in a dconf database in a scratch home of its own, which the
# command changes with `gsettings set`; the portal is running before the command starts, since
# the program asks a running portal only. The exit status is the command's.
set -euo pipefail

if [ "${QUORVANE_PORTAL_SESSION_BUS:-}" != 1 ]; then
  export QUORVANE_PORTAL_SESSION_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
unset QUORVANE_PORTAL_SESSION_BUS

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-portal.XXXXXX")
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_DATA_HOME="$scratch/data"
# The portal picks the backends whose UseIn names the current desktop: gtk.portal's is gnome.
export XDG_CURRENT_DESKTOP=GNOME

# The bus names of the services that the portal and gsettings bring up; their processes are
# ended by id at the end, before the scratch home goes (the document portal holds a FUSE mount
# until it ends, dconf's service writes the settings there).
services=(org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk
          org.freedesktop.portal.Documents org.freedesktop.impl.portal.PermissionStore
          ca.desrt.dconf)
cleanup() {
  local pids=()
  for name in "${services[@]}"; do
    pid=$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
            -m org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
          sed -n 's/^(uint32 \([0-9]*\),)$/\1/p' || true)
    if [ -n "$pid" ]; then pids+=("$pid"); fi
  done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for _ in $(seq 50); do
    alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ "$alive" = 0 ] && break
    sleep 0.1
  done
  rm -rf "$scratch" 2>/dev/null || true
}
trap cleanup EXIT

# Services that D-Bus starts take the display and the scratch home from the activation
# environment; the GTK backend needs no accessibility bus.
activation=(HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_CURRENT_DESKTOP NO_AT_BRIDGE=1)
for name in DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR; do
  if [ -n "${!name:-}" ]; then activation+=("$name"); fi
done
dbus-update-activation-environment "${activation[@]}"

# Asking starts the portal (and through it the GTK backend); it answers once both are up.
answered=
for _ in $(seq 50); do
  if gdbus call --session -d org.freedesktop.portal.Desktop -o /org/freedesktop/portal/desktop \
       -m org.freedesktop.portal.Settings.Read org.gnome.desktop.interface cursor-size \
       >/dev/null 2>&1; then
    answered=1
    break
  fi
  sleep 0.2
done
if [ -z "$answered" ]; then
  echo "portal_session: the desktop portal did not answer Settings.Read" >&2
  exit 1
fi

status=0
"$@" || status=$?
exit "$status"
