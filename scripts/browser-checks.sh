#!/usr/bin/env bash
# Installs the npm packages of the browser and validator checks in
# tests/browser (playwright-core, vnu-jar, axe-core) as its lock file names them. Their
# install scripts do not run: the checks use Debian's chromium and java.
set -euo pipefail
cd "$(dirname "$0")/../tests/browser"
if ! command -v npm >/dev/null; then
  echo "npm is missing: the browser and validator checks will be skipped"
  exit 0
fi
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
