#!/usr/bin/env bash
# A workbook sheet of ROWS rows (200,000 by default) converted by
# tabvane-convert, side by side with the floor (inflating the sheet's XML,
# unzip -p) and with LibreOffice headless saving it as CSV; prints the
# ratios. Needs a build in build/ and LibreOffice (libreoffice-calc-nogui).
#   bench/workbook.sh [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-200000}
out=bench/out/workbook
mkdir -p "$out"
book=$out/book.xlsx
[[ -f $book ]] || python3 bench/make_workbook.py "$book" "$rows"
convert=build/cli/tabvane-convert

seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

floor=$(seconds sh -c "unzip -p '$book' xl/worksheets/sheet1.xml > /dev/null")
ours=$(seconds "$convert" "$book" -o "$out/book.htm")
calc=$(seconds sh -c "cd '$out' && HOME='$PWD/$out' soffice --headless --norestore --convert-to csv book.xlsx")
printf 'sheet of %s rows: unzip -p %.2f s, tabvane-convert %.2f s (%.1fx the floor), soffice to CSV %.2f s (%.1fx tabvane)\n' \
    "$rows" "$floor" "$ours" "$(echo "$ours / $floor" | bc -l)" "$calc" "$(echo "$calc / $ours" | bc -l)"
