#!/usr/bin/env bash
# Instructions per fee text of CalculateFeeText and both baselines, on both input mixes, counted
# by callgrind: the difference between a run of ROUNDS rounds and a run of none, divided by the
# number of fees, so start-up does not count.
# Usage: bench/calc/count-instructions.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build/default}
rounds=${2:-2000}
loop="$build/bench/calc/fee_instruction_loop"

instructions() {  # FUNCTION MIX ROUNDS
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$loop" "$@" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

printf '%-12s %-8s %12s\n' function mix instructions/fee
for mix in typical hard; do
  fees=$("$loop" calculate "$mix" 1 | cut -d' ' -f1)
  for function in calculate from_chars strtod; do
    base=$(instructions "$function" "$mix" 0)
    full=$(instructions "$function" "$mix" "$rounds")
    printf '%-12s %-8s %12d\n' "$function" "$mix" $(((full - base) / (rounds * fees)))
  done
done
