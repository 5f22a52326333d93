# The Debian packages each task needs; sourced by the other scripts.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqscintilla2-qt6-dev libuchardet-dev libgl-dev fonts-dejavu-core fonts-liberation2
  nlohmann-json3-dev)
# nodejs, chromium and default-jre-headless run the modern page's browser and
# validator checks (tests/browser; scripts/browser-checks.sh adds the npm parts).
TEST_PACKAGES=(clang libclang-rt-14-dev clang-tidy nodejs chromium default-jre-headless)
BENCH_PACKAGES=(hyperfine sqlite3 python3-pandas pandoc time gawk xvfb nodejs chromium)
PACKAGE_PACKAGES=(dpkg-dev desktop-file-utils man-db file)
