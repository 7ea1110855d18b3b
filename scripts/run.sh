#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts it. Builds in its own folder,
# build-run/, so that it never changes the test command's builds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh g++ make cmake qt6-base-dev fonts-dejavu-core \
  qt6-translations-l10n
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DZEKOR_TESTS=OFF -DZEKOR_BENCH=OFF \
  -DZEKOR_SANITIZE=OFF >/dev/null
cmake --build build-run --target zekor -j "$(nproc)"
exec build-run/src/zekor "$@"
