#!/usr/bin/env bash
# One call converting a batch larger than a command line holds, its names
# given by --files-from: time and peak memory for 20,000 and 200,000 small
# tables, to see that memory grows with the names alone.
#   bench/many_inputs.sh [FOLDER]     default: bench/data/many (made, and kept)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
cmake --build build --target tabvane-convert >/dev/null
folder=${1:-bench/data/many}
mkdir -p "$folder/tables"
python3 - "$folder/tables" <<'PY'
import sys
from pathlib import Path
tables = Path(sys.argv[1])
names = []
for i in range(200_000):
    table = tables / f"t{i // 1000:03d}" / f"table-{i:06d}.csv"
    if i % 1000 == 0:
        table.parent.mkdir(exist_ok=True)
    if not table.exists():
        table.write_text(f"id,fruit,price\r\n{i},pear,2.10\r\n{i + 1},\"fig, ripe\",3.50\r\n")
    names.append(str(table))
for count in (20_000, 200_000):
    (tables.parent / f"names-{count}").write_bytes(b"".join(name.encode() + b"\0" for name in names[:count]))
PY
for count in 20000 200000; do
  list=$folder/names-$count
  rm -rf "$folder/pages"
  # The pages' names must differ: each table's name is unique here.
  /usr/bin/time -f "  $count inputs: %e s, %M KB peak, exit %x" \
    build/cli/tabvane-convert --null --files-from "$list" --output-dir "$folder/pages" 2>&1 | tail -n 1
  echo "    $(find "$folder/pages" -name '*.htm' | wc -l) pages written; names: $(stat -c %s "$list") bytes"
done
rm -rf "$folder/pages"
