#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build
# and its tests (the Debian package and its checks among them), clang-tidy
# and clang-format over the sources, a short run of the fuzzer, then every
# test again built with AddressSanitizer and UndefinedBehaviorSanitizer. A
# test that runs past ten minutes has hung, and fails.
#   scripts/test.sh --quick    while working: build, and ctest without the
#                              package; one area alone with ctest -L AREA
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
export QT_QPA_PLATFORM=offscreen

if [[ ${1:-} == --quick ]]; then
  scripts/install-deps.sh "${BUILD_PACKAGES[@]}"
  scripts/build.sh build
  exec ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)" -LE package
fi

scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
scripts/browser-checks.sh

scripts/build.sh build -DTABVANE_PACKAGE_CHECK=ON
ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)"

scripts/lint.sh build

scripts/fuzz.sh 60

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTABVANE_BENCH=OFF -DTABVANE_PACKAGE_CHECK=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --timeout 600 -j"$(nproc)"
