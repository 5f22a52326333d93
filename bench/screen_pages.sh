#!/usr/bin/env bash
# What the modern page's screen options cost: the page's bytes with every
# one on (header and first column that stay, row headers, links, stripes)
# beside the plain modern page, and Debian's chromium loading both at 10,000
# and 100,000 rows of 10 columns (bench/browser_load.mjs, taken in turns).
#   bench/screen_pages.sh [build] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
all=(--header --sticky --sticky-column --striped --row-header --links)
for rows in 10000 100000; do
  python3 - "$rows" > "$out/t$rows.skv" <<'PY'
import sys
rows = int(sys.argv[1])
print(";".join(f"Head{c}" for c in range(1, 11)), end="\r\n")
for r in range(1, rows + 1):
    cells = [f"row {r}", f"https://example.com/{r}"] + [f"{(r * c) % 9973},{c}" for c in range(3, 11)]
    print(";".join(cells), end="\r\n")
PY
  "$build/cli/tabvane-convert" "$out/t$rows.skv" --format modern --header --striped --lang en -o "$out/plain-$rows.htm"
  "$build/cli/tabvane-convert" "$out/t$rows.skv" --format modern "${all[@]}" --lang en -o "$out/all-$rows.htm"
  plain=$(stat -c %s "$out/plain-$rows.htm")
  every=$(stat -c %s "$out/all-$rows.htm")
  echo "$rows rows: plain modern page (--header --striped) $plain bytes, with ${all[*]} $every bytes"
done
# The style rules alone, whatever the rows: the page of one row.
printf 'a;b\r\n1;2\r\n' > "$out/one.skv"
"$build/cli/tabvane-convert" "$out/one.skv" --format modern --header --striped --lang en -o "$out/one-plain.htm"
"$build/cli/tabvane-convert" "$out/one.skv" --format modern "${all[@]}" --lang en -o "$out/one-all.htm"
echo "one row: the options add $(($(stat -c %s "$out/one-all.htm") - $(stat -c %s "$out/one-plain.htm"))) bytes of rules; the style block with all of them is $(sed -n "/<style>/,/<\/style>/p" "$out/one-all.htm" | wc -c) bytes"
node bench/browser_load.mjs "$runs" "$out/plain-10000.htm" "$out/all-10000.htm"
node bench/browser_load.mjs "$((runs < 3 ? runs : 3))" "$out/plain-100000.htm" "$out/all-100000.htm"
