#!/usr/bin/env bash
# The window's peak memory on inputs that are hard on the output pane, each
# watched until the window is idle again, beside the budget of three times
# the page's size plus 200 MB. The inputs are made in DATA when missing.
#   bench/window_memory.sh DATA OUT [--with-1GB]
set -euo pipefail
data=$1 out=$2
big=${3:-}
driver=${DRIVER:-build/bench/window_driver}
convert=${CONVERT:-build/cli/tabvane-convert}
export QT_QPA_PLATFORM=offscreen
mkdir -p "$data" "$out"
python3 - "$data" "$big" <<'PY'
import random, sys
from pathlib import Path
data, big = Path(sys.argv[1]), sys.argv[2] == "--with-1GB"
def make(name, write):
    if not (data / name).exists():
        with open(data / name, "w") as f:
            write(f)
make("quotes-100MiB.csv", lambda f: f.write('"' * (100 << 20)))  # one cell of quotes: one line of 315 MB
make("empty-fields-5M.skv", lambda f: f.write(";" * 5_000_000 + "\r\n"))
def numbers(f):
    random.seed(1)
    written = 0
    while written < 50 << 20:
        row = ";".join(f"{random.randint(0, 10**6)}.{random.randint(0, 99)}" for _ in range(10)) + "\r\n"
        written += f.write(row)
make("numbers-50MiB.skv", numbers)
make("line-40MB.txt", lambda f: f.write("x" * 40_000_000))
if big:
    make("line-1GB.txt", lambda f: [f.write("x" * 10_000_000) for _ in range(100)])
PY
inputs=(quotes-100MiB.csv empty-fields-5M.skv numbers-50MiB.skv line-40MB.txt)
[[ $big == --with-1GB ]] && inputs+=(line-1GB.txt)
for name in "${inputs[@]}"; do
  "$convert" "$data/$name" -o "$out/window-memory.htm"
  page=$(stat -c %s "$out/window-memory.htm")
  rm -f "$out/window-memory.htm"
  echo "  $name: page $((page / 1000000)) MB, budget $(((3 * page + 200000000) / 1000000)) MB"
  python3 bench/window_idle.py "$driver" --open "$data/$name" --create --key ctrl+end --key type --key pageup \
    --key type 2>&1 | grep -v -E 'XDG|propagateSizeHints'
done
