#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test headless: once in a
# release build, once under AddressSanitizer and UndefinedBehaviorSanitizer with leak checks.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh g++ make cmake qt6-base-dev fonts-dejavu-core \
  libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick

jobs=$(nproc)

echo "== Release build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, leak checks)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKOR_SANITIZE=ON \
  -DZEKOR_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
