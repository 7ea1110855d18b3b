#!/usr/bin/env bash
# Gathers every figure of docs/performance.md in one go and prints its tables; redraws
# docs/performance.png. Builds in its own folder, build-bench/. Takes some ten minutes.
#   bash bench/figures.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh g++ make cmake qt6-base-dev fonts-dejavu-core libbenchmark-dev \
  xvfb xauth weston qt6-wayland valgrind python3 python3-matplotlib

build=build-bench
out=$build/figures
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEKOR_TESTS=OFF -DZEKOR_BENCH=ON \
  -DZEKOR_SANITIZE=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zekor zekor_bench zekor_count zekor_empty_window \
  zekor_cpu_share zekor_key_latency >&2
mkdir -p "$out"
"$build/bench/zekor_bench" --benchmark_filter='BM_Picture|BM_FillOnly|BM_QuarterTurn' \
  --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/bench.json" --benchmark_out_format=json >/dev/null
bash bench/instruction_counts.sh "$build" >"$out/instructions.txt"
/usr/bin/python3 bench/app_figures.py "$build" 30 >"$out/app.json"
/usr/bin/python3 bench/report.py "$out" docs/performance.png
