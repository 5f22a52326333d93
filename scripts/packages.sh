# The Debian packages each task needs; sourced by the other scripts.
# What the programs build with, and all the package build installs besides
# PACKAGE_PACKAGES.
PROGRAM_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-webengine-dev libqscintilla2-qt6-dev libuchardet-dev
  libgl-dev nlohmann-json3-dev libzip-dev libexpat1-dev)
# The above, and what the tests and benchmarks build with and the fonts the
# window tests measure.
BUILD_PACKAGES=("${PROGRAM_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2)
# nodejs, chromium and default-jre-headless run the modern page's browser and
# validator checks (tests/browser; scripts/browser-checks.sh adds the npm parts);
# cmark-gfm reads the Markdown tables back; libreoffice-calc-nogui is the
# spreadsheet the workbook reader's text is compared with, and with
# python3-openpyxl it saves the workbooks the tests read
# (tests/workbook/fixtures/make_fixtures.py).
TEST_PACKAGES=(clang libclang-rt-14-dev clang-tidy strace nodejs chromium default-jre-headless bash-completion cmark-gfm
  libreoffice-calc-nogui python3-openpyxl)
BENCH_PACKAGES=(hyperfine sqlite3 python3-pandas python3-openpyxl pandoc time gawk xvfb nodejs chromium)
PACKAGE_PACKAGES=(dpkg-dev desktop-file-utils man-db file lintian bash-completion binutils python3)
