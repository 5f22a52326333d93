#!/usr/bin/env bash
# Benchmarks tabvane-convert side by side with the tools people use instead,
# the writer alone (Google Benchmark) and the window (offscreen).
#   bench/run.sh            all three table sizes
#   bench/run.sh 100000     just one size
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
scripts/build.sh build >/dev/null
scripts/browser-checks.sh >/dev/null

sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(10000 100000 1000000)
data=bench/data
out=bench/out
mkdir -p "$data" "$out"
python3 bench/generate_tables.py "$data" "${sizes[@]}"

convert=$root/build/cli/tabvane-convert
# The same split-and-wrap as tabvane's default look, in one awk program.
awk_program='BEGIN { RS = "\r?\n"; printf "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"FFFFFF\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n" }
{ printf "  <TR>\r\n"; n = split($0, cell, ";"); if (n == 0) n = 1
  for (i = 1; i <= n; i++) { c = cell[i]; gsub(/&/, "\\&amp;", c); gsub(/</, "\\&lt;", c); gsub(/>/, "\\&gt;", c); gsub(/"/, "\\&quot;", c)
    printf "    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\">%s</FONT></TD>\r\n", c }
  printf "  </TR><!- TABVANE0 -->\r\n" }
END { printf " </TABLE>\r\n</BODY>\r\n</HTML>\r\n" }'
printf '%s\n' "$awk_program" > "$out/wrap.awk"

results=$out/results.tsv
: > "$results"
measure() {  # size tool runs command
  local size=$1 tool=$2 runs=$3 command=$4
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "$out/$tool-$size.json" "$command" >/dev/null
  local peak
  peak=$(/usr/bin/time -f %M sh -c "$command" 2>&1 >/dev/null | tail -n 1)
  printf '%s\t%s\t%s\t%s\n' "$size" "$tool" "$out/$tool-$size.json" "$peak" >> "$results"
}

for size in "${sizes[@]}"; do
  skv=$data/table-$size.skv
  csv=$data/table-$size.csv
  "$convert" "$skv" -o "$out/floor-$size.htm"
  runs=10; [[ $size -ge 1000000 ]] && runs=5
  measure "$size" tabvane-convert "$runs" "$convert $skv -o $out/tabvane.htm"
  measure "$size" tabvane-csv "$runs" "$convert $csv -o $out/tabvane-csv.htm"
  measure "$size" tabvane-stdin "$runs" "cat $skv | $convert - --delimiter semicolon > $out/tabvane-stdin.htm"
  measure "$size" cat-floor "$runs" "cat $out/floor-$size.htm > $out/cat.htm"
  measure "$size" awk "$runs" "awk -f $out/wrap.awk $skv > $out/awk.htm"
  measure "$size" awk-no-escaping "$runs" "awk -F';' '{ print \"<TR>\"; for (i = 1; i <= NF; i++) print \"<TD>\" \$i \"</TD>\"; print \"</TR>\" }' $skv > $out/awk-plain.htm"
  measure "$size" sqlite3 "$runs" "sqlite3 :memory: -cmd '.import --csv $csv t' -cmd '.mode html' 'select * from t;' > $out/sqlite.htm"
  if [[ $size -le 100000 ]]; then  # pandas takes about a minute on a million rows
    measure "$size" pandas 3 "/usr/bin/python3 -c 'import sys, pandas; pandas.read_csv(sys.argv[1]).to_html(sys.argv[2])' $csv $out/pandas.htm"
  fi
  if [[ $size -le 10000 ]]; then  # pandoc needs 20 s and 2 GB for 100,000 rows
    measure "$size" pandoc 3 "pandoc -f csv -t html $csv -o $out/pandoc.htm"
  fi
done

echo
echo "Converters, median of runs (hyperfine), peak memory (/usr/bin/time -f %M):"
python3 bench/report.py "$results"

echo
echo "tabvane-convert beside the floor (file and pipe, three delimiters; cat, cp and dd write a file of the page's size):"
floors=()
for size in "${sizes[@]}"; do [[ $size -ge 100000 ]] && floors+=("$size"); done
if [[ ${#floors[@]} -gt 0 ]]; then
  # The measure of the converter's speed: interleaved rounds beside cat and
  # the probe; hyperfine's view of the same commands after it.
  python3 bench/floor_rounds.py build "$data" "$out" 11 "${floors[@]}"
  CONVERT=$convert bench/floor.sh "$data" "$out" "${floors[@]}"
fi
if [[ " ${sizes[*]} " == *" 1000000 "* ]]; then
  python3 bench/generate_tables.py "$data" 10000000
  echo "  10,000,000 rows, memory and time (the input is read in pieces, twice):"
  /usr/bin/time -f "    %M KB peak, %U s user, %e s  table-10000000.skv" "$convert" "$data/table-10000000.skv" -o "$out/big.htm" 2>&1 | tail -n 1
  rm -f "$out/big.htm"
fi

echo
echo "Peak memory of tabvane-convert on odd inputs (/usr/bin/time -f %M):"
python3 - "$data" <<'PY'
import sys
from pathlib import Path
data = Path(sys.argv[1])
odd = {"first-line-10M-semicolons.skv": ";" * 10_000_000 + "\r\n", "empty-lines-100MB.txt": "\n" * 100_000_000}
for name, text in odd.items():
    if not (data / name).exists():
        (data / name).write_text(text)
PY
for input in "$data/first-line-10M-semicolons.skv" "$data/empty-lines-100MB.txt" "$data/table-1000000.skv"; do
  [[ -f $input ]] || continue
  /usr/bin/time -f "  %M KB peak, %e s  $(basename "$input") ($(stat -c %s "$input") bytes)" \
    "$convert" "$input" -o /dev/null 2>&1 | tail -n 1
done

echo
echo "Classic and modern page (the same table, the default look):"
for size in "${sizes[@]}"; do
  skv=$data/table-$size.skv
  "$convert" "$skv" -o "$out/classic-$size.htm"
  "$convert" "$skv" --format modern -o "$out/modern-$size.htm"
  classic=$(stat -c %s "$out/classic-$size.htm")
  modern=$(stat -c %s "$out/modern-$size.htm")
  printf '  %9d rows: classic %11d bytes, modern %11d bytes (%.3f of the classic page)\n' \
    "$size" "$classic" "$modern" "$(awk -v m="$modern" -v c="$classic" 'BEGIN { print m / c }')"
done
if [[ -f $out/classic-10000.htm && -x /usr/bin/chromium ]]; then
  echo "  chromium, headless, loading and laying out each page of 10,000 rows:"
  node bench/browser_load.mjs 7 "$out/classic-10000.htm" "$out/modern-10000.htm"
fi

echo
echo "The writer alone (Google Benchmark; *PerInputByte: bytes_per_second counts the table's bytes):"
build/bench/writer_benchmark --benchmark_min_time=0.5

if [[ -x build/bench/window_driver ]]; then
  export QT_QPA_PLATFORM=offscreen
  python3 -c "open('$data/line-40MB.txt', 'w').write('x' * 40_000_000)" 2>/dev/null || true
  echo
  echo "The window, offscreen, watched until idle (no CPU for 2 s): Open, Create Html,"
  echo "the time to answer each key after it, Save; CPU-seconds and peak memory in all:"
  for input in "$data/table-10000.skv" "$data/table-100000.skv" "$data/table-1000000.skv" "$data/line-40MB.txt" \
    "$data/table-100000-cp1251.skv" "$data/table-100000-utf8.skv"; do
    [[ -f $input ]] || continue
    echo "  $(basename "$input"):"
    python3 bench/window_idle.py build/bench/window_driver --open "$input" --create \
      --key ctrl+end --key pagedown --key pageup --key type --save "$root/$out/window.htm" 2>&1 | grep -v -E 'XDG|propagateSizeHints'
  done
  echo
  echo "Keys typed inside one long line (a table of one cell), the caret moved into it from the page's end:"
  for length in 30000 100000 500000; do
    python3 -c "open('$data/line-$length.txt', 'w').write('x' * $length)"
    echo "  a line of $length characters:"
    build/bench/window_driver --open "$data/line-$length.txt" --create --key ctrl+end \
      --key up --key up --key up --key up --key up --key type --key type --key type 2>&1 | grep 'key type'
  done
  echo
  echo "The window's peak memory on inputs hard on the pane (watched until idle; the budget is 3x the page + 200 MB):"
  bench/window_memory.sh "$data" "$out" --with-1GB
  # Pages that are slow to lay out: the preview shows what is within its
  # limits, and gives up on a layout that still runs too long.
  python3 - "$data" <<'PY'
import sys
from pathlib import Path
data = Path(sys.argv[1])
pages = {
    "nested-25-tables.htm": "<TABLE><TR><TD>" * 25 + "x" + "</TD></TR></TABLE>" * 25,
    "columns-100000x10.htm": "<TABLE>" + ("<TR>" + "<TD>c</TD>" * 100_000 + "</TR>\n") * 10 + "</TABLE>",
    "cell-1M-breaks.htm": "<TABLE><TR><TD>" + "a<BR>" * 1_000_000 + "</TD></TR></TABLE>",
    "rows-without-ends.htm": "<TABLE>" + "".join(f"<TR><TD>row {i}</TD><TD>x</TD>\n" for i in range(100_000)) + "</TABLE>",
}
for name, text in pages.items():
    if not (data / name).exists():
        (data / name).write_text(text)
PY
  echo
  echo "The preview of pages slow to lay out (the window watched until idle):"
  for page in nested-25-tables columns-100000x10 cell-1M-breaks rows-without-ends; do
    echo "  $page.htm:"
    python3 bench/window_idle.py build/bench/window_driver --page "$data/$page.htm" --preview \
      2>&1 | grep -v -E 'XDG|propagateSizeHints'
  done
  if [[ -f $data/table-100000.skv ]]; then
    echo "  table-100000.skv with the toolkit's general HTML lexer instead of the page's own:"
    python3 bench/window_idle.py build/bench/window_driver --open "$data/table-100000.skv" --html-lexer --create \
      --key ctrl+end --key pagedown --key pageup --key type 2>&1 | grep -v -E 'XDG|propagateSizeHints'
    echo "  table-100000.skv, the same document in a plain QPlainTextEdit for comparison:"
    python3 bench/window_idle.py build/bench/window_driver --open "$data/table-100000.skv" --plain-text-pane \
      2>&1 | grep -v -E 'XDG|propagateSizeHints'
  fi
fi
