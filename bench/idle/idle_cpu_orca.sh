#!/usr/bin/env bash
# The processor time Quorvane takes while it sits idle with Orca running: the Orca lane's session
# (tests/a11y/orca/run_orca.sh), the program started and announced, then its user and system time
# read over SECONDS_IDLE seconds (default 10). The bridge serves the accessibility bus only when
# it has work, so an idle program should take none.
# Usage: idle_cpu_orca.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: idle_cpu_orca.sh BUILD_DIR}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
IDLE_SECONDS="${SECONDS_IDLE:-10}" "$here/../../tests/a11y/orca/run_orca.sh" "$build/Quorvane" 2>/dev/null |
  grep '^orca '
