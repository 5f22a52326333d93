#!/usr/bin/env bash
# Installs what is missing, builds, and converts the bundled sample.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}"
scripts/build.sh build
build/cli/tabvane-convert examples/fruit.skv
