#!/usr/bin/env bash
# Our 4x4x4 solver beside a public one (the npm package cubing, pinned in bench/compare/): our
# whole `zekor --solve=4x4x4` batch over N random states (tables cached by a first run) against
# the library's random-state 4x4x4 scrambles, each of which solves a random state of its own
# (it offers no solver for a given 4x4x4 state), in one Node process; every one of our answers
# is played on the library's model of the puzzle.
#
#   bench/compare_cubing_4x4x4.sh [BUILD_DIR] [N]    (defaults: build, 20)
#
# Needs a Release build (zekor), Node 20 and npm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
states=${2:-20}
zekor="$build/src/zekor"
work=$(mktemp -d)
# A cache folder of its own: no other program replaces its tables meanwhile.
export XDG_CACHE_HOME="$(cd "$build" && pwd)/compare-cache"
trap 'rm -rf "$work"' EXIT

if [ ! -d "$here/compare/node_modules/cubing" ]; then
  (cd "$here/compare" && npm install --no-audit --no-fund --silent >/dev/null)
fi

"$zekor" --scramble=4x4x4 "$states" >"$work/scrambles"  # tables built or read once, then cached
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s%N)
"$zekor" --solve=4x4x4 <"$work/scrambles" >"$work/answers"
end=$(date +%s%N)
node "$here/compare/compare4.mjs" "$work/scrambles" "$work/answers" \
  "$(((end - start) / 1000))e-3" | grep -v '^{'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
