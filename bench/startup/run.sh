#!/usr/bin/env bash
# Runs the start-up benchmark on a virtual X server, or with --wayland on a headless sway with a
# virtual X server beside it.
# Usage: run.sh [--wayland] BUILD_DIR [PROGRAM [ARGS...]] (RUNS in the environment, default 7).
# Without a program it measures the driver's own painted window.
set -euo pipefail
wayland=false
if [ "${1:-}" = "--wayland" ]; then
  wayland=true
  shift
fi
build="${1:?usage: run.sh [--wayland] BUILD_DIR [PROGRAM [ARGS...]]}"
shift
bench="$build/bench/startup"
if [ "$#" -eq 0 ]; then
  set -- "$bench/painted_window"
fi
font="$(fc-match -f '%{file}' IPAPGothic)"
if "$wayland"; then
  source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
  # An X server beside sway, for the same program on X11 in the same run.
  exec "$source_dir/tests/lanes/sway_session.sh" \
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$bench/startup_bench" "${RUNS:-7}" "$bench/bare_window" "$font" "$@"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  "$bench/startup_bench" "${RUNS:-7}" "$bench/bare_window" "$font" "$@"
