#!/usr/bin/env bash
# Makes the README's picture of the window, docs/window.png, with the window
# the tests drive (fixture/, through bench/window_driver), on a virtual X
# display (the preview's browser draws nothing offscreen): the sample table
# opened, a look set, the page created and previewed. Run it again when the
# window changes, and commit the picture.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/install-deps.sh xvfb
if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target window_driver
# The window's settings from this run stay out of the user's.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
# Opened from examples/ by its own name, so that the page's title is that.
driver=$(cd "$build" && pwd)/bench/window_driver
(cd examples && XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1100x680x24" "$driver" \
    --size 1100x680 --open fruit.skv --fruit-look --create --preview --screenshot ../docs/window.png)
echo "docs/window.png made"
