#!/usr/bin/env bash
# The processor time Quorvane takes while it sits idle without a screen reader but with a session
# bus, whose accessibility status it watches so that it can load its screen-reader bridge the
# moment one is turned on: the Orca lane's session (tests/a11y/orca/run_orca.sh) with the setting
# off. Beside it, in the same span, the same program with NO_AT_BRIDGE=1, which watches nothing.
# Both are measured over SECONDS_IDLE seconds (default 10): with no accessibility bus; with one
# started as a desktop starts it on demand, the screen reader off; and after Orca has started,
# which loads the first program's bridge. The watch wakes the program only when the bus has news
# for it, so an idle program should take none in each.
# Usage: idle_cpu_watched.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: idle_cpu_watched.sh BUILD_DIR}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
ORCA_SCENARIO=orca_late_scenario.py IDLE_SECONDS="${SECONDS_IDLE:-10}" \
  "$here/../../tests/a11y/orca/run_orca.sh" "$build/Quorvane" 2>/dev/null | grep 'watched '
