#!/usr/bin/env bash
# What number formats cost: 1,000,000 rows of 10 number columns converted
# as written and with every column formatted, side by side, on each page,
# beside the least a formatted page takes.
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
# The runs take turns, the order rotating, each into a new file (writing
# over a page of this size costs more than the page), so that a busy machine
# slows all alike; the ratio of the medians is the figure. Beside them the
# probe (bench/floor_probe) writes the classic page with the least work, as
# written and with the same format read in the same pass: what a formatted
# page costs at the least.
probe=${TABVANE_PROBE:-build/bench/floor_probe}
python3 - "$convert" "$probe" "$table" "$out" "${formats[@]}" <<'PY'
import filecmp, os, statistics, subprocess, sys, time
convert, probe, table, out, formats = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
target = f"{out}/numbers-page.htm"
runs = {}
for page in ("classic", "modern"):
    plain = [convert, table, "--format", page, "-o", target]
    runs[f"{page}, as written"] = plain
    runs[f"{page}, formatted"] = plain + formats
runs["probe, as written"] = [probe, table, target]
runs["probe, formatted"] = [probe, table, target, "numbers"]
# The probe's formatted page must be the converter's.
subprocess.run([convert, table, "-o", f"{out}/numbers-formatted.htm"] + formats, check=True)
subprocess.run([probe, table, f"{out}/numbers-probe.htm", "numbers"], check=True)
if not filecmp.cmp(f"{out}/numbers-formatted.htm", f"{out}/numbers-probe.htm", shallow=False):
    sys.exit("the probe's formatted page is not the converter's")
names = list(runs)
times = {name: [] for name in names}
for r in range(7):
    turn = r % len(names)
    for name in names[turn:] + names[:turn]:
        if os.path.exists(target):
            os.remove(target)
        start = time.perf_counter()
        subprocess.run(runs[name], check=True)
        if r > 0:  # the first round warms the caches
            times[name].append(time.perf_counter() - start)
median = {name: statistics.median(t) for name, t in times.items()}
for kind in ("classic", "modern", "probe"):
    a, b = median[f"{kind}, as written"], median[f"{kind}, formatted"]
    print(f"{kind}: as written {a:.3f} s, formatted {b:.3f} s, {b / a:.2f}x")
print(f"probe formatted / classic as written: {median['probe, formatted'] / median['classic, as written']:.2f}x")
PY
