#!/usr/bin/env bash
# Our 3x3x3 solver beside a public one (the npm package cubing, pinned in bench/compare/), on
# the same random states: our whole `zekor --solve=3x3x3` batch over N scrambles (tables cached
# by a first run) against the library's solves of the same states in one Node process; every
# one of our answers played on the library's model of the cube; then our per-state times over
# 1,000 random states from zekor_solve_bench, and the library's over 1,000 random-state
# scrambles of its own run (other draws of the same distribution).
#
#   bench/compare_cubing.sh [BUILD_DIR] [N] [M]    (defaults: build, 100, 1000)
#
# Needs a Release build with the benchmarks (zekor, zekor_solve_bench), Node 20 and npm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
states=${2:-100}
per_state=${3:-1000}
zekor="$build/src/zekor"
bench="$build/bench/zekor_solve_bench"
work=$(mktemp -d)
# A cache folder of its own: no other program replaces its tables meanwhile.
export XDG_CACHE_HOME="$(cd "$build" && pwd)/compare-cache"
trap 'rm -rf "$work"' EXIT

if [ ! -d "$here/compare/node_modules/cubing" ]; then
  (cd "$here/compare" && npm install --no-audit --no-fund --silent >/dev/null)
fi

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$zekor" --scramble=3x3x3 "$states" >"$work/scrambles"
"$zekor" --solve=3x3x3 "R U F" >/dev/null  # tables built or read once, then cached
start=$(date +%s%N)
"$zekor" --solve=3x3x3 <"$work/scrambles" >"$work/answers"
end=$(date +%s%N)
node "$here/compare/compare.mjs" "$work/scrambles" "$work/answers" \
  "$(((end - start) / 1000))e-3" | grep -v '^{'

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "ours per state, 1,000 random states (zekor_solve_bench, seed 3333):"
"$bench" --benchmark_filter='BM_SolveRandomStates/Cube3' --benchmark_format=json 2>/dev/null |
  node -e '
    let text = ""; process.stdin.on("data", (d) => (text += d)).on("end", () => {
      const b = JSON.parse(text).benchmarks[0];
      const f = (k) => (b[k] === undefined ? "-" : b[k].toFixed(2));
      console.log(`median ${f("median_ms")} ms, 99th percentile ${f("p99_ms")} ms, slowest ${f("slowest_ms")} ms, ` +
                  `median length ${b.median_turns}, mean ${f("mean_turns")}, longest ${b.longest_turns ?? "-"}`);
    });'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$zekor" --scramble=3x3x3 "$per_state" >"$work/more"
echo "library per state, $per_state random states:"
node "$here/compare/compare.mjs" "$work/more" | grep '^library per state' | sed 's/^library per state: //'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
