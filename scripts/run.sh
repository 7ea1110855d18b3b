#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh g++ make cmake qt6-base-dev fonts-dejavu-core
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZEKOR_TESTS=OFF -DZEKOR_BENCH=OFF >/dev/null
cmake --build build --target zekor -j "$(nproc)"
exec build/src/app/zekor
