#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build,
# clang-tidy over the sources, a short run of the fuzzer, the Debian package
# and its checks, then every test again built with AddressSanitizer and
# UndefinedBehaviorSanitizer. A test that runs past ten minutes has hung,
# and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
scripts/browser-checks.sh
export QT_QPA_PLATFORM=offscreen

scripts/build.sh build
ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)"

scripts/lint.sh build

scripts/fuzz.sh 60

scripts/package.sh

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTABVANE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --timeout 600 -j"$(nproc)"
