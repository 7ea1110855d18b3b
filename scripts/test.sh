#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test headless: once in a
# release build (build/), once under AddressSanitizer and UndefinedBehaviorSanitizer with leak
# checks (build-asan/). Every option is passed on each configure, so whatever configured these
# folders before, both passes build and run the whole suite; a pass that runs no test fails.
# The checks of the install tree and of the Debian package run in the release pass only.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh g++ make cmake qt6-base-dev fonts-dejavu-core \
  libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick \
  desktop-file-utils appstream man-db librsvg2-bin dpkg-dev file weston qt6-wayland

jobs=$(nproc)
summary=()

# Runs ctest in a build folder, fails on an empty pass, and keeps its count line.
run_pass() {
  local name=$1 dir=$2 log
  log=$(mktemp)
  shift 2
  if ! "$@" ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" 2>&1 |
    tee "$log"; then
    rm -f "$log"
    echo "== $name pass FAILED" >&2
    exit 1
  fi
  summary+=("$name: $(grep -E 'tests passed, [0-9]+ tests failed out of' "$log" | tail -1)")
  rm -f "$log"
}

echo "== Release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZEKOR_TESTS=ON -DZEKOR_BENCH=ON \
  -DZEKOR_SANITIZE=OFF >/dev/null
cmake --build build -j "$jobs"
run_pass release build env

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, leak checks)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKOR_TESTS=ON -DZEKOR_BENCH=OFF \
  -DZEKOR_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
run_pass sanitizer build-asan env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== Summary: ${summary[0]}; ${summary[1]}"
