#!/usr/bin/env bash
# Checks the sources' form: clang-format (the style in .clang-format) over
# every C++ file, and clang-tidy (the checks in .clang-tidy) over the
# program's own sources in the build folder given as $1 (default build/),
# which must have been configured. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mapfile -t all < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${all[@]}" || {
  echo "clang-format: the files above drift from .clang-format (clang-format -i FILE mends them)" >&2
  exit 1
}
echo "clang-format: ${#all[@]} files as .clang-format says"
mapfile -t sources < <(git ls-files '*.cpp' | grep -v -E '^(tests|bench|fuzz)/')
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "${sources[@]}" >"$build/clang-tidy.log" 2>&1 || {
  grep -E 'error:|warning:' "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' >&2
  echo "clang-tidy found the above (full output: $build/clang-tidy.log)" >&2
  exit 1
}
echo "clang-tidy: ${#sources[@]} files, no findings"
