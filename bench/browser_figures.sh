#!/usr/bin/env bash
# Takes headless chromium's screenshots of the preview test's pages and
# prints their figures, as the preview test stores them (needs Debian's
# chromium, which the tests do not, and a build with TABVANE_BENCH on):
#   bench/browser_figures.sh [build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
shots=()
for shot in fruit.htm:800 attributes.htm:800 attributes.htm:400; do
  page=${shot%%:*} width=${shot##*:}
  png=$out/${page%.htm}-$width.png
  chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$out/profile-$width-${page%.htm}" \
    --window-size="$width,600" --screenshot="$png" "file://$PWD/tests/ui/data/$page" 2>/dev/null
  shots+=("$png")
done
"$build/bench/screenshot_figures" "${shots[@]}"
