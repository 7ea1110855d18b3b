#!/usr/bin/env bash
# Checks that the rooms without Qt compile for 64-bit ARM: clang parses every source and
# header of src/puzzle, src/raster, src/render, src/cylinder, src/teach, src/play and src/solve
# for the aarch64 target, against Debian's aarch64 C++ headers. No code is generated and nothing
# runs.
# Fails when any file does not compile there; warnings are shown but do not fail.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh clang libstdc++-12-dev-arm64-cross

rooms=(src/puzzle src/raster src/render src/cylinder src/teach src/play src/solve)
files=()
for room in "${rooms[@]}"; do
  [ -d "$room" ] || continue
  while IFS= read -r -d '' file; do files+=("$file"); done \
    < <(find "$room" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done
[ ${#files[@]} -gt 0 ] || { echo "arm64 check: no sources found" >&2; exit 1; }

failed=$(mktemp)
trap 'rm -f "$failed"' EXIT
# One clang per file, as many at a time as there are processors; each failure is noted.
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} sh -c '
  case "$1" in *.h) kind=c++-header ;; *) kind=c++ ;; esac
  clang++ --target=aarch64-linux-gnu -std=c++20 -Wall -Wextra -fsyntax-only -Isrc \
    -x "$kind" "$1" || echo "$1" >>"$2"' sh {} "$failed"

if [ -s "$failed" ]; then
  echo "== Not compiling for aarch64:" >&2
  sort "$failed" >&2
  exit 1
fi
echo "arm64 check: ${#files[@]} files compile for aarch64"
