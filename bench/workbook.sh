#!/usr/bin/env bash
# A workbook sheet of ROWS rows (200,000 by default) converted by
# tabvane-convert, side by side in interleaved rounds (each command in turn,
# the order rotating, medians) with:
#   unzip -p         inflating the sheet's XML, the floor;
#   workbook_probe   inflating it and parsing it with expat, doing nothing
#                    with what it finds: the least the reader's libraries take;
#   the same sheet saved as CSV, converted by tabvane-convert;
#   soffice          LibreOffice headless saving the sheet as CSV;
# and, in one run of its own, pandas reading it with openpyxl and writing
# HTML. Needs a build in build/ (with bench), LibreOffice
# (libreoffice-calc-nogui) and python3-pandas with python3-openpyxl.
#   bench/workbook.sh [ROWS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-200000}
rounds=${2:-3}
out=bench/out/workbook
mkdir -p "$out"
book=$out/book-$rows.xlsx
[[ -f $book ]] || python3 bench/make_workbook.py "$book" "$rows"
convert=build/cli/tabvane-convert
probe=build/bench/workbook_probe
export HOME=$PWD/$out  # LibreOffice's profile
[[ -f $out/book-$rows.csv ]] ||
    (cd "$out" && soffice --headless --norestore --convert-to csv "book-$rows.xlsx" >/dev/null 2>&1)

names=(unzip probe tabvane csv soffice)
run() {  # name
    case $1 in
    unzip) unzip -p "$book" xl/worksheets/sheet1.xml >/dev/null ;;
    probe) "$probe" "$book" >/dev/null ;;
    tabvane) "$convert" "$book" -o "$out/page.htm" && rm -f "$out/page.htm" ;;
    csv) "$convert" "$out/book-$rows.csv" -o "$out/page-csv.htm" && rm -f "$out/page-csv.htm" ;;
    soffice) (cd "$out" && soffice --headless --norestore --convert-to csv --outdir soffice "book-$rows.xlsx" \
        >/dev/null 2>&1) ;;
    esac
}
declare -A times
for ((round = 0; round < rounds; ++round)); do
    for ((k = 0; k < ${#names[@]}; ++k)); do
        name=${names[(k + round) % ${#names[@]}]}
        start=$(date +%s.%N)
        run "$name"
        end=$(date +%s.%N)
        times[$name]+="$(echo "$end - $start" | bc -l) "
    done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
floor=$(median "${times[unzip]}")
probed=$(median "${times[probe]}")
ours=$(median "${times[tabvane]}")
printf 'sheet of %s rows, median of %s interleaved rounds:\n' "$rows" "$rounds"
for name in "${names[@]}"; do
    t=$(median "${times[$name]}")
    printf '  %-8s %6.2f s  %5.2fx unzip -p  %5.2fx the probe  %5.2fx tabvane-convert\n' "$name" "$t" \
        "$(echo "$t / $floor" | bc -l)" "$(echo "$t / $probed" | bc -l)" "$(echo "$t / $ours" | bc -l)"
done
if /usr/bin/python3 -c "import pandas, openpyxl" 2>/dev/null; then
    start=$(date +%s.%N)
    /usr/bin/python3 -c "import pandas, sys; pandas.read_excel(sys.argv[1]).to_html(sys.argv[2])" "$book" \
        "$out/pandas.htm"
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    printf '  %-8s %6.2f s  %5.2fx unzip -p  %5.2fx the probe  %5.2fx tabvane-convert (one run)\n' pandas "$t" \
        "$(echo "$t / $floor" | bc -l)" "$(echo "$t / $probed" | bc -l)" "$(echo "$t / $ours" | bc -l)"
fi
