#!/usr/bin/env bash
# Runs a command as a client of a headless desktop compositor, Wayland only, in a D-Bus session
# of its own:
#   compositor_session.sh gnome|kde COMMAND [ARGUMENT...]
# gnome: mutter with one 1024x768 virtual monitor at scale 1.
# kde:   kwin_wayland with two virtual outputs of 1024x768 logical pixels side by side, at
#        scale 1.5.
# The compositor runs as the unprivileged user "nobody" with a runtime directory of its own; the
# command (root, or the caller) reaches it through that directory's socket and the session bus,
# which lets both users in. The command's environment says where the compositor is:
#   WAYLAND_DISPLAY, XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS  the session;
#   QUORVANE_COMPOSITOR_PID                                     the compositor's process;
#   QUORVANE_COMPOSITOR_USER                                    "setpriv ..." to run a helper
#                                                               as the compositor's user (empty
#                                                               when that is the caller);
#   WAYLAND_DEBUG=client                                        so that the program under test
#                                                               writes its protocol log.
# The exit status is the command's.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
desktop=${1:?"usage: compositor_session.sh gnome|kde COMMAND..."}
shift

# Inside the D-Bus session: start the compositor, wait for its socket and its D-Bus name, run
# the command.
if [ "${QUORVANE_SESSION_INNER:-}" != 1 ]; then
  export QUORVANE_SESSION_INNER=1
  exec dbus-run-session --config-file="$here/session-bus.conf" -- "$0" "$desktop" "$@"
fi
unset QUORVANE_SESSION_INNER

runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-$desktop.XXXXXX")
chmod 700 "$runtime"
socket=quorvane-$desktop

case "$desktop" in
  gnome)
    compositor=(mutter --wayland --headless --no-x11 --virtual-monitor 1024x768
                --wayland-display "$socket")
    bus_name=org.gnome.Mutter.RemoteDesktop
    ;;
  kde)
    # The installed kwin_wayland carries file capabilities (CAP_SYS_NICE, for real-time
    # scheduling) that a container without them refuses to execute; a plain copy has none.
    mkdir "$runtime/bin"
    cp /usr/bin/kwin_wayland "$runtime/bin/kwin_wayland"
    compositor=("$runtime/bin/kwin_wayland" --virtual --width 1024 --height 768 --scale 1.5
                --output-count 2 --socket "$socket")
    bus_name=org.kde.KWin
    ;;
  *)
    echo "compositor_session: unknown desktop $desktop" >&2
    exit 2
    ;;
esac

as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$runtime"
  as_compositor=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

compositor_pid=
cleanup() {
  if [ -n "$compositor_pid" ]; then
    kill "$compositor_pid" 2>/dev/null || true
    wait "$compositor_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

# KWin hides its fake-input protocol and its screenshot interface from clients that no desktop
# entry vouches for; these switches open both, inside this session only.
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
  DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
  KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
  "${as_compositor[@]}" "${compositor[@]}" >"$runtime/compositor.log" 2>&1 &
compositor_pid=$!

ready=0
for _ in $(seq 150); do
  if [ -S "$runtime/$socket" ] &&
     gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
       --method org.freedesktop.DBus.NameHasOwner "$bus_name" 2>/dev/null | grep -q true; then
    ready=1
    break
  fi
  if ! kill -0 "$compositor_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ "$ready" != 1 ]; then
  echo "compositor_session: $desktop's compositor did not start" >&2
  cat "$runtime/compositor.log" >&2
  exit 1
fi

export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client
export QUORVANE_COMPOSITOR_PID="$compositor_pid" QUORVANE_COMPOSITOR_USER="${as_compositor[*]}"
unset DISPLAY
status=0
"$@" || status=$?
exit "$status"
