#!/usr/bin/env bash
# Instructions per picture (and per unpaced quarter turn) under callgrind: deterministic, so
# they compare changes on a machine busy with other work, where times wander.
#   bash bench/instruction_counts.sh [BUILD_DIR]   prints: work puzzle dpr instructions
set -euo pipefail
build=${1:-build}
count=$build/bench/zekor_count
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {  # work puzzle dpr repeats
  valgrind --tool=callgrind --toggle-collect=CountedWork --callgrind-out-file="$out/cg" \
    "$count" "$@" 2>"$out/log" >/dev/null
  local total
  total=$(grep -E '^summary:|^totals:' "$out/cg" | head -1 | awk '{print $2}')
  echo "$1 $2 $3 $((total / $4))"
}
for dpr in 1 2; do
  for puzzle in 2 3 4 5; do
    run picture $puzzle $dpr 3
    run fill $puzzle $dpr 3
  done
done
for puzzle in 2 3 4 5; do run turn $puzzle 1 1; done
