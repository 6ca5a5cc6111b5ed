#!/usr/bin/env bash
# The processor time Quorvane takes while it sits idle on each desktop of the test lanes: a bare
# virtual X server, the same under openbox, a headless sway, mutter (GNOME) and KWin (KDE, at scale
# 1.5). After the window is shown and
# has settled, the program's user and system time (from /proc) is read over SECONDS_IDLE seconds
# (default 10). An idle calculator should take none: no timers, no polling.
# Usage: idle_cpu.sh BUILD_DIR [LANE...] (lanes: bare wm wayland gnome kde; default all five).
set -euo pipefail
build="$(cd "${1:?usage: idle_cpu.sh BUILD_DIR [LANE...]}" && pwd)"
shift
lanes=("$@")
[ "${#lanes[@]}" -gt 0 ] || lanes=(bare wm wayland gnome kde)
here="$(cd "$(dirname "$0")" && pwd)"
sessions="$here/../../tests/lanes"
seconds="${SECONDS_IDLE:-10}"

# Runs inside a session: starts the program, lets it settle, and prints its ticks over the span.
# The GNOME and KDE sessions ask for the protocol log, which an idle measurement does not want.
measure='
  unset WAYLAND_DEBUG
  "$0" 2>/dev/null & pid=$!
  sleep 3
  ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
  before=$(ticks); sleep "$1"; after=$(ticks)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$((after - before)) $(getconf CLK_TCK)"
'

for lane in "${lanes[@]}"; do
  case "$lane" in
    bare) session=("$sessions/x11_session.sh") ;;
    wm) session=("$sessions/x11_session.sh" --wm) ;;
    wayland) session=("$sessions/sway_session.sh") ;;
    gnome | kde) session=("$sessions/compositor_session.sh" "$lane") ;;
    *) echo "idle_cpu: unknown lane $lane" >&2; exit 2 ;;
  esac
  read -r used hz < <("${session[@]}" bash -c "$measure" "$build/Quorvane" "$seconds")
  awk -v lane="$lane" -v used="$used" -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-8s %d ticks in %d s (%.2f%% of a core)\n", lane, used, s, 100 * used / hz / s }'
done
