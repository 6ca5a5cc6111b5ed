#!/usr/bin/env bash
# Runs a command as a client of a headless sway compositor with one 1024x768 output and no
# Xwayland, so that the command sees a Wayland-only session.
#   sway_session.sh COMMAND [ARGUMENT...]
# sway refuses to run as root; as root, the compositor runs as the unprivileged user "nobody"
# with a runtime directory of its own, and the command (still root) connects to its socket.
# QUORVANE_COMPOSITOR_PID names sway's process. The exit status is the command's.
set -euo pipefail

runtime=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-sway.XXXXXX")
chmod 700 "$runtime"
cat >"$runtime/config" <<'CONFIG'
xwayland disable
output HEADLESS-1 resolution 1024x768
default_border none
default_floating_border none
CONFIG

as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$runtime"
  as_compositor=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

sway_pid=
cleanup() {
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  "${as_compositor[@]}" sway -c "$runtime/config" >"$runtime/sway.log" 2>&1 &
sway_pid=$!

socket=
ipc=
for _ in $(seq 100); do
  socket=$(cd "$runtime" && ls wayland-[0-9]* 2>/dev/null | grep -v '\.lock$' | head -n1 || true)
  ipc=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n1 || true)
  if [ -n "$socket" ] && [ -n "$ipc" ] && SWAYSOCK="$ipc" swaymsg -t get_outputs >/dev/null 2>&1; then
    break
  fi
  socket=
  sleep 0.1
done
if [ -z "$socket" ]; then
  echo "sway_session: sway did not start" >&2
  cat "$runtime/sway.log" >&2
  exit 1
fi

# QUORVANE_COMPOSITOR_PID lets a test end the compositor under the program.
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc"
export QUORVANE_COMPOSITOR_PID="$sway_pid"
unset DISPLAY
status=0
"$@" || status=$?
exit "$status"
