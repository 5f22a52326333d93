#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs the converter's for the
# given number of seconds (default 60) on a copy of the committed seed
# corpus: two thirds of the time on inputs of up to 4 KB, the rest on inputs
# of up to 1 MB grown from seeds of many columns, many rows and deep quoting.
# Then the workbook reader's for half that time, from its own seeds.
#   scripts/fuzz.sh 3600     a longer run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTABVANE_FUZZ=ON -DTABVANE_GUI=OFF -DTABVANE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
cmake --build build-fuzz --target fuzz_convert fuzz_workbook

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
leftovers() { find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'tabvane-fuzz-*' 2>/dev/null | wc -l; }
before=$(leftovers)

fuzz() {  # seconds corpus... (further libFuzzer flags in $extra; the target in $target)
  local time=$1
  shift
  "build-fuzz/fuzz/${target:-fuzz_convert}" -max_total_time="$time" -print_final_stats=1 -verbosity=0 \
    -print_pcs=0 -reduce_inputs=0 ${extra:-} "$@" 2>&1 | grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)' || exit "${PIPESTATUS[0]}"
}

# A seed: the length of the file name, the name, then the file's bytes.
seed() {  # file name
  printf "\\x$(printf %02x "${#2}")%s" "$2" > "$1"
}
repeat() {  # text count: the text that many times
  local text=$1 count=$2
  head -c "$((${#text} * count))" < <(yes "$text" | tr -d '\n')
}
mkdir -p "$work/small" "$work/large" "$work/large-seeds"
s=$work/large-seeds
seed "$s/columns.skv" t.skv; repeat 'a;' 200000 >> "$s/columns.skv"; printf '\r\nb;c\r\n' >> "$s/columns.skv"
seed "$s/columns.csv" t.csv; repeat '"a,b",' 100000 >> "$s/columns.csv"; printf '\r\n' >> "$s/columns.csv"
seed "$s/rows.txt" t.txt; repeat $'x\ty\r\n' 100000 >> "$s/rows.txt"
seed "$s/quotes.csv" t.csv; repeat '"' 500000 >> "$s/quotes.csv"
seed "$s/nested-quotes.csv" t.csv; repeat '"""' 100000 >> "$s/nested-quotes.csv"; repeat $'a""\r\n' 50000 >> "$s/nested-quotes.csv"

fuzz "$((seconds * 2 / 3))" "$work/small" fuzz/corpus
extra="-max_len=1048576 -len_control=0" fuzz "$((seconds - seconds * 2 / 3))" "$work/large" "$s" fuzz/corpus
# Workbooks, half as long: whole archives, and parts made into archives; the
# workbooks spreadsheet programs saved for the tests are whole-archive seeds.
mkdir -p "$work/workbook" "$work/workbook-seeds"
for book in tests/workbook/fixtures/*.xlsx tests/workbook/fixtures/*.ods; do
  { printf '\0'; cat "$book"; } > "$work/workbook-seeds/$(basename "$book")"
done
extra="-max_len=16384" target=fuzz_workbook fuzz "$((seconds / 2))" "$work/workbook" fuzz/corpus-workbook \
  "$work/workbook-seeds"

# The target loads each input from memory: no scratch folder may stay behind.
if [[ $(leftovers) -ne $before ]]; then
  echo "fuzz_convert left a scratch folder behind in ${TMPDIR:-/tmp}" >&2
  exit 1
fi
