#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the
# arguments given (a table to open, --help, ...), named from where it is
# called.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
(
    cd "$root"
    source scripts/packages.sh
    scripts/install-deps.sh "${BUILD_PACKAGES[@]}"
    scripts/build.sh build
)
exec "$root/build/app/tabvane" "$@"
