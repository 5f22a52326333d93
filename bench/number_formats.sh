#!/usr/bin/env bash
# What number formats cost: 1,000,000 rows of 10 number columns converted
# as written and with every column formatted, side by side, on each page.
#   bench/number_formats.sh [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
convert=${TABVANE_CONVERT:-build/cli/tabvane-convert}
out=bench/out
mkdir -p "$out"
table=$out/numbers-$rows.skv
python3 - "$table" "$rows" <<'PY'
import random, sys
path, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261216)
with open(path, "w", newline="") as f:
    f.write(";".join(f"n{c}" for c in range(1, 11)) + "\r\n")
    for _ in range(count):
        cells = [f"{rng.uniform(-99999, 99999):.{rng.randint(0, 4)}f}" for _ in range(10)]
        f.write(";".join(cells) + "\r\n")
PY
formats=(--numbers en)
for c in 1 2 3 4 5 6 7 8 9 10; do formats+=(--column "$c:places=2,negative=red"); done
# The two runs take turns, so that a busy machine slows both alike; the
# ratio of the medians is the figure.
python3 - "$convert" "$table" "$out" "${formats[@]}" <<'PY'
import statistics, subprocess, sys, time
convert, table, out, formats = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
for page in ("classic", "modern"):
    plain = [convert, table, "--format", page, "-o", f"{out}/numbers-plain.htm"]
    formatted = plain[:-1] + [f"{out}/numbers-formatted.htm"] + formats
    times = {"as written": [], "formatted": []}
    for run in range(6):
        for name, command in (("as written", plain), ("formatted", formatted)):
            start = time.perf_counter()
            subprocess.run(command, check=True)
            if run > 0:  # the first is a warm-up
                times[name].append(time.perf_counter() - start)
    a, b = statistics.median(times["as written"]), statistics.median(times["formatted"])
    print(f"{page}: as written {a:.3f} s, formatted {b:.3f} s, {b / a:.2f}x")
PY
