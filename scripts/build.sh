#!/usr/bin/env bash
# Configures and builds the project in build/ (Ninja, ccache when present).
# TARGET=brisoval builds only the program (and the libraries it links), not the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" ${TARGET:+--target "$TARGET"}
