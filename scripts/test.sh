#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test headless: once in a
# release build (build/), once under AddressSanitizer and UndefinedBehaviorSanitizer with leak
# checks (build-asan/). Every option is passed on each configure, so whatever configured these
# folders before, both passes build and run the whole suite; a pass that runs no test fails.
# The checks of the install tree and of the Debian package run in the release pass only.
# Besides: the rooms without Qt are compiled for aarch64 (syntax only), and the tests where
# threads meet (the kept state's writer, the solver) run under ThreadSanitizer (build-tsan/).
#
# The solver's tables are built once, by the release program, into build/test-tables/, and
# every pass's tests read them from there (ZEKOR_TEST_TABLES) through the same checked reader
# that users get: so the 4x4x4's searches, its answer check and its damaged-table cases run
# under the sanitizers too, where building its tables would take many minutes. Left out under
# the sanitizers: the tests that build the 4x4x4's tables on purpose (their build, its cancel
# at moments of an optimised build, and the phases' searches on fresh tables), and the rebuild
# after a damaged 4x4x4 file (its refusal is checked there instead).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh g++ make cmake qt6-base-dev fonts-dejavu-core \
  libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick \
  desktop-file-utils appstream man-db librsvg2-bin dpkg-dev file weston qt6-wayland \
  clang libstdc++-12-dev-arm64-cross qt6-translations-l10n strace

jobs=$(nproc)
summary=()
started=$SECONDS

# Minutes and seconds since `since`.
took() { printf '%dm%02ds' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60)); }

# Runs ctest in a build folder, fails on an empty pass, and keeps its count line and the time
# since `since` (the pass's build included). After those three: the environment
# (env NAME=value ...), then optionally "--" and ctest's own arguments.
run_pass() {
  local name=$1 dir=$2 since=$3 log
  log=$(mktemp)
  shift 3
  local environment=() filter=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    environment+=("$1")
    shift
  done
  if [ $# -gt 0 ]; then
    shift
    filter=("$@")
  fi
  if ! "${environment[@]}" ctest --test-dir "$dir" --output-on-failure --no-tests=error \
    -j "$jobs" "${filter[@]}" 2>&1 | tee "$log"; then
    rm -f "$log"
    echo "== $name pass FAILED" >&2
    exit 1
  fi
  summary+=("$name: $(grep -E 'tests passed, [0-9]+ tests failed out of' "$log" | tail -1), \
$(took "$since")")
  rm -f "$log"
}

echo "== Release build"
since=$SECONDS
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZEKOR_TESTS=ON -DZEKOR_BENCH=ON \
  -DZEKOR_SANITIZE=OFF -DZEKOR_TSAN=OFF >/dev/null
cmake --build build -j "$jobs"
# The solver's tables for every pass: the 4x4x4's (with the 3x3x3's small set), the 2x2x2's and
# the 3x3x3's strong set with the optimal search's larger table (845 MB, about 80 s), built by
# the program itself into a cache folder of the test run; the corners' table of the optimal
# search's small set (taken where memory is short) by the optimal search's bench, which reads
# or builds the small set in the same folder.
rm -rf build/test-tables
for ask in "--scramble=4x4x4 1" "--scramble=2x2x2 1" "--solve=3x3x3 --optimal R"; do
  # shellcheck disable=SC2086
  XDG_CACHE_HOME="$PWD/build/test-tables" build/src/zekor $ask >/dev/null
done
export ZEKOR_TEST_TABLES="$PWD/build/test-tables/Zekor-Würfel"
build/bench/zekor_optimal_bench "$ZEKOR_TEST_TABLES" --mean-bounds >/dev/null
# The raster canvas's pixel tests run twice here: on the SSE4.1 rows and, as core.plain.*, on
# the portable rows (ZEKOR_PLAIN_RASTER=1) that processors without SSE4.1 draw with.
run_pass release build "$since" env

echo "== aarch64 compile check of the rooms without Qt"
since=$SECONDS
bash scripts/arm64-check.sh
summary+=("aarch64: every file compiles, $(took "$since")")

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, leak checks)"
since=$SECONDS
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKOR_TESTS=ON -DZEKOR_BENCH=OFF \
  -DZEKOR_SANITIZE=ON -DZEKOR_TSAN=OFF >/dev/null
cmake --build build-asan -j "$jobs"
run_pass sanitizer build-asan "$since" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# ThreadSanitizer, on the tests where our threads meet: the kept state's tests, the window
# tests that keep state through the background writer, and the solver's tests once they exist.
# Left out: the store tests whose processes run one thread (the fuzzed reader, the forked
# writers), where it has nothing to find at ten times the cost, and the million quarter turns,
# the same hand-over to the writer as the background tests but minutes long under it. Of the
# solver, the searches that share tables or threads and the window's searches run here; the
# rest of its tests run one thread and are covered by the other two passes.
echo "== ThreadSanitizer build (kept state, window keeping, solver)"
since=$SECONDS
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKOR_TESTS=ON -DZEKOR_BENCH=OFF \
  -DZEKOR_SANITIZE=OFF -DZEKOR_TSAN=ON >/dev/null
tsan_targets=(zekor_store_tests zekor_gui_tests)
if cmake --build build-tsan --target help | grep -w zekor_solve_tests >/dev/null; then
  tsan_targets+=(zekor_solve_tests)
fi
cmake --build build-tsan -j "$jobs" --target "${tsan_targets[@]}"
run_pass threads build-tsan "$since" env \
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  -- -R '^store\.|^(Keeping|LatePanels|SolveTest|TableBuild)\.|^solve\.(TwoPhase\.(Concurrent|Cancel)|SolverAnswer\.Cancel|Cube4Solve\.Scrambled|Files/DamagedTables|OptimalSearch\.Cancel|SolverOptimal\.Better)' \
  -E '^store\.(StoreFuzz\.|StoreTest\.(WriterKilledAtAnyMoment|TwoWritersAtOnce|MillionQuarter))'

line=$(printf '%s; ' "${summary[@]}")
echo "== Summary, $(took "$started") in all: ${line%; }"
