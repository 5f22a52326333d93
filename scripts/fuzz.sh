#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for the given number of
# seconds (default 60) on a copy of the committed seed corpus.
#   scripts/fuzz.sh 3600     a longer run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTABVANE_FUZZ=ON -DTABVANE_GUI=OFF -DTABVANE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build build-fuzz --target fuzz_convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-fuzz/fuzz/fuzz_convert -max_total_time="$seconds" -print_final_stats=1 -verbosity=0 \
  -print_pcs=0 -reduce_inputs=0 "$work" fuzz/corpus 2>&1 | grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)' || exit "${PIPESTATUS[0]}"
