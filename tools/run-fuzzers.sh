#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for the given number of seconds each, starting from
# its committed seed corpus. New inputs go to a scratch folder, so the committed corpus stays small.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ "${#targets[@]}" -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  scratch=$(mktemp -d)
  seeds=("$root/fuzz/corpus/${name#fuzz_}")
  [ -d "${seeds[0]}" ] || seeds=()
  echo "run-fuzzers: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=1 "$scratch" "${seeds[@]}" 2>&1 | tail -n 12
  status=${PIPESTATUS[0]}
  rm -rf "$scratch"
  if [ "$status" -ne 0 ]; then
    echo "run-fuzzers: $name failed with status $status" >&2
    exit "$status"
  fi
done
echo "run-fuzzers: ${#targets[@]} targets ran clean"
