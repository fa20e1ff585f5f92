#!/usr/bin/env bash
# Sets up the machine, builds the program (not the tests) and starts it on the default data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
TARGET=brisoval bash scripts/build.sh
exec "${BUILD_DIR:-build}/app/brisoval" "$@"
