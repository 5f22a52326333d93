#!/usr/bin/env bash
# What the syncs of a replaced page cost at 100,000 rows: the converter
# writing a new page and replacing an old one (hyperfine), and the window's
# save doing the same (Google Benchmark). Run on the disk the pages go to:
#   bench/sync_cost.sh [FOLDER]     default: bench/out
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
cmake --build build --target tabvane-convert save_benchmark >/dev/null
folder=${1:-bench/out}
mkdir -p "$folder" bench/data
python3 bench/generate_tables.py bench/data 100000
table=bench/data/table-100000.skv
page=$folder/sync-cost.htm
echo "File system of $folder: $(stat -f -c %T "$folder")"
echo "tabvane-convert, $(stat -c %s "$table") bytes in, 100,000 rows:"
hyperfine --style basic --warmup 1 --runs 10 \
  --prepare "rm -f $page" -n "new page" "build/cli/tabvane-convert $table -o $page" \
  --prepare "touch $page" -n "replacing a page" "build/cli/tabvane-convert $table -o $page"
rm -f "$page"
echo
echo "The window's save of a 100,000-row page:"
BENCH_SAVE_DIR=$folder build/bench/save_benchmark --benchmark_min_time=1
