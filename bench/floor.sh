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
  runs=10; [[ $size -ge 1000000 ]] && runs=5
  echo "  $size rows ($(stat -c %s "$skv") bytes in, $(stat -c %s "$page") bytes out):"
  hyperfine --style basic --warmup 1 --runs "$runs" --export-markdown "$out/floor-$size.md" \
    -n "tabvane ; file" "$convert $skv -o $out/floor-out.htm" \
    -n "tabvane ; pipe" "cat $skv | $convert - --delimiter semicolon -o $out/floor-out.htm" \
    -n "tabvane TAB file" "$convert $txt -o $out/floor-out.htm" \
    -n "tabvane comma CSV file" "$convert $csv -o $out/floor-out.htm" \
    -n "cat" "cat $page > $out/floor-out.htm" \
    -n "cp" "cp $page $out/floor-out.htm" \
    -n "dd bs=256K" "dd if=$page of=$out/floor-out.htm bs=256K status=none" 2>&1 | grep -E '^\s+(Time|User|[0-9.]+ ±)|^Benchmark|faster' || true
  sed 's/^/    /' "$out/floor-$size.md"
  for input in "$skv" "$csv" "$txt"; do
    /usr/bin/time -f "    %M KB peak, %U s user  $(basename "$input")" "$convert" "$input" -o "$out/floor-out.htm" 2>&1 | tail -n 1
  done
  rm -f "$out/floor-out.htm" "$page"
done
