#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, 1024x768, optionally under a window manager.
#   x11_session.sh [--wm | --wm=openbox | --wm=xfwm4] COMMAND [ARGUMENT...]
# --wm is openbox. xfwm4 reads its settings from xfconfd, which D-Bus starts on demand: with it the
# whole session runs in a D-Bus session of its own. The command starts only once the window
# manager has announced itself (_NET_SUPPORTING_WM_CHECK on the root window names a window). The
# exit status is the command's.
set -euo pipefail

wm=
case "${1:-}" in
  --wm | --wm=openbox) wm=openbox; shift ;;
  --wm=xfwm4) wm=xfwm4; shift ;;
esac

if [ "$wm" = xfwm4 ] && [ "${QUORVANE_X11_SESSION_BUS:-}" != 1 ]; then
  export QUORVANE_X11_SESSION_BUS=1
  exec dbus-run-session -- "$0" --wm=xfwm4 "$@"
fi
unset QUORVANE_X11_SESSION_BUS

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-x11.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# The server picks a free display number itself and writes it on the descriptor.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset \
  >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 number <&"$display_fd" || { echo "x11_session: Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
exec {display_fd}>&-
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

if [ -n "$wm" ]; then
  # A home of its own, so that no user configuration changes the window manager's behaviour.
  case "$wm" in
    openbox) HOME="$scratch" openbox >"$scratch/wm.log" 2>&1 & ;;
    # No compositing (Xvfb has no GL), no session manager, and no accessibility bus for the
    # window manager's own toolkit.
    xfwm4) HOME="$scratch" NO_AT_BRIDGE=1 xfwm4 --compositor=off --sm-client-disable \
             >"$scratch/wm.log" 2>&1 & ;;
  esac
  pids+=($!)
  for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id # 0x'; then
      break
    fi
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id # 0x'; then
    echo "x11_session: $wm did not start" >&2
    cat "$scratch/wm.log" >&2
    exit 1
  fi
fi

status=0
"$@" || status=$?
exit "$status"
