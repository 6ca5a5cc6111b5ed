#!/usr/bin/env bash
# Runs the start-up benchmark on a virtual X server.
# Usage: run.sh BUILD_DIR [PROGRAM [ARGS...]] (RUNS in the environment, default 7). Without a
# program it measures the driver's own painted window.
set -euo pipefail
build="${1:?usage: run.sh BUILD_DIR [PROGRAM [ARGS...]]}"
shift
bench="$build/bench/startup"
if [ "$#" -eq 0 ]; then
  set -- "$bench/painted_window"
fi
font="$(fc-match -f '%{file}' IPAPGothic)"
exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  "$bench/startup_bench" "${RUNS:-7}" "$bench/bare_window" "$font" "$@"
