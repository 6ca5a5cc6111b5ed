#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, 1024x768, optionally under openbox.
#   x11_session.sh [--wm] COMMAND [ARGUMENT...]
# With --wm the command starts only once the window manager has announced itself
# (_NET_SUPPORTING_WM_CHECK on the root window names a window). The exit status is the command's.
set -euo pipefail

with_wm=0
if [ "${1:-}" = "--wm" ]; then
  with_wm=1
  shift
fi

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

if [ "$with_wm" = 1 ]; then
  # A home of its own, so that no user configuration changes the window manager's behaviour.
  HOME="$scratch" openbox >"$scratch/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id # 0x'; then
      break
    fi
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id # 0x'; then
    echo "x11_session: openbox did not start" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
  fi
fi

status=0
"$@" || status=$?
exit "$status"
