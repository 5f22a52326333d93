#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the program's own sources
# in the build folder given as $1 (default build/), which must have been
# configured; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t sources < <(git ls-files '*.cpp' | grep -v -E '^(tests|bench|fuzz)/')
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "${sources[@]}" >"$build/clang-tidy.log" 2>&1 || {
  grep -E 'error:|warning:' "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' >&2
  echo "clang-tidy found the above (full output: $build/clang-tidy.log)" >&2
  exit 1
}
echo "clang-tidy: ${#sources[@]} files, no findings"
