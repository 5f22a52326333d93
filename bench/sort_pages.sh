#!/usr/bin/env bash
# What sort and search (--interactive) cost in Debian's chromium at 10,000
# and 100,000 rows of 10 columns: loading the page with the script beside
# the same page without it (bench/browser_load.mjs, taken in turns), and a
# press on a header button and each keystroke in the search box
# (bench/sort_timing.mjs), beside the least work that reorders the rows
# (bench/sort_floor.mjs); and the bytes the script and its rules add.
#   bench/sort_pages.sh [build] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for rows in 10000 100000; do
  python3 - "$rows" > "$out/t$rows.skv" <<'PY'
import sys
rows = int(sys.argv[1])
print(";".join(f"Head{c}" for c in range(1, 11)), end="\r\n")
for r in range(1, rows + 1):
    cells = [f"row {(r * 7919) % rows}", f"2026-{r % 12 + 1:02}-{r % 28 + 1:02}"]
    cells += [f"{(r * c) % 9973},{c}" for c in range(3, 11)]
    print(";".join(cells), end="\r\n")
PY
  options=(--format modern --header --striped --lang en)
  "$build/cli/tabvane-convert" "$out/t$rows.skv" "${options[@]}" -o "$out/plain-$rows.htm"
  "$build/cli/tabvane-convert" "$out/t$rows.skv" "${options[@]}" --interactive -o "$out/sortable-$rows.htm"
  echo "$rows rows: the script and its rules add" \
    "$(($(stat -c %s "$out/sortable-$rows.htm") - $(stat -c %s "$out/plain-$rows.htm"))) bytes"
done
echo "loading, without and with the script:"
node bench/browser_load.mjs "$runs" "$out/plain-10000.htm" "$out/sortable-10000.htm"
node bench/browser_load.mjs "$((runs < 3 ? runs : 3))" "$out/plain-100000.htm" "$out/sortable-100000.htm"
echo "sorting and searching:"
node bench/sort_timing.mjs "$runs" "$out/sortable-10000.htm"
node bench/sort_timing.mjs "$((runs < 3 ? runs : 3))" "$out/sortable-100000.htm"
echo "the same, the pointer over the header and the search box focused first, as a reader's:"
node bench/sort_timing.mjs --as-a-reader "$runs" "$out/sortable-10000.htm"
node bench/sort_timing.mjs --as-a-reader "$((runs < 3 ? runs : 3))" "$out/sortable-100000.htm"
echo "the floor under a sort of 10,000 rows: the rows reversed by hand, moved or their texts swapped:"
node bench/sort_floor.mjs "$runs" "$out/sortable-10000.htm"
