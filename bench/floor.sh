#!/usr/bin/env bash
# tabvane-convert beside the floor, in one hyperfine call per table size: a
# file and a pipe, the three delimiters, and the floors that write a file of
# the page's size to the same disk (cat and cp copy in the kernel, dd through
# a user buffer of 256 KiB); then the peak memory of each. The tables come
# from bench/generate_tables.py in DATA.
#   bench/floor.sh DATA OUT SIZE...
set -euo pipefail
data=$1 out=$2
shift 2
convert=${CONVERT:-build/cli/tabvane-convert}
for size in "$@"; do
  skv=$data/table-$size.skv csv=$data/table-$size.csv txt=$data/table-$size.txt
  page=$out/floor-page-$size.htm
  "$convert" "$skv" -o "$page"
  runs=10
  echo "  $size rows ($(stat -c %s "$skv") bytes in, $(stat -c %s "$page") bytes out):"
  # Each run writes a new file: a page that replaces one is synced to the
  # disk first (bench/sync_cost.sh measures that), and cat does not sync.
  hyperfine --style basic --warmup 1 --runs "$runs" --export-markdown "$out/floor-$size.md" \
    --export-json "$out/floor-$size.json" \
    --prepare "rm -f $out/floor-out.htm" \
    -n "tabvane ; file" "$convert $skv -o $out/floor-out.htm" \
    -n "tabvane ; pipe" "cat $skv | $convert - --delimiter semicolon -o $out/floor-out.htm" \
    -n "tabvane TAB file" "$convert $txt -o $out/floor-out.htm" \
    -n "tabvane comma CSV file" "$convert $csv -o $out/floor-out.htm" \
    -n "cat" "cat $page > $out/floor-out.htm" \
    -n "cp" "cp $page $out/floor-out.htm" \
    -n "dd bs=256K" "dd if=$page of=$out/floor-out.htm bs=256K status=none" 2>&1 | grep -E '^\s+(Time|User|[0-9.]+ ±)|^Benchmark|faster' || true
  sed 's/^/    /' "$out/floor-$size.md"
  # Writes to the page cache scatter with the kernel's writeback: the median
  # and the fastest run beside cat's say more than the mean.
  python3 - "$out/floor-$size.json" <<'PY'
import json, statistics, sys
results = {r["command"]: r["times"] for r in json.load(open(sys.argv[1]))["results"]}
cat = results["cat"]
for name, times in results.items():
    print(f"    {name:24} median {statistics.median(times) * 1000:7.1f} ms ({statistics.median(times) / statistics.median(cat):.2f}x cat),"
          f" fastest {min(times) * 1000:7.1f} ms ({min(times) / min(cat):.2f}x cat)")
PY
  for input in "$skv" "$csv" "$txt"; do
    /usr/bin/time -f "    %M KB peak, %U s user  $(basename "$input")" "$convert" "$input" -o "$out/floor-out.htm" 2>&1 | tail -n 1
  done
  rm -f "$out/floor-out.htm" "$page"
done
