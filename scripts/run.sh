#!/usr/bin/env bash
# Sets up the machine, builds the program (not the tests) and starts it on the default data folder.
# The program runs from an empty folder of its own, not from the source tree: every file it
# writes is named from the data folder, and anything that lands in the working directory
# instead is reported when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
TARGET=brisoval bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
case "$BUILD_DIR" in
  /*) PROGRAM="$BUILD_DIR/app/brisoval" ;;
  *) PROGRAM="$PWD/$BUILD_DIR/app/brisoval" ;;
esac
RUN_DIR=$(mktemp -d)
status=0
(cd "$RUN_DIR" && "$PROGRAM" "$@") || status=$?
if ! rmdir "$RUN_DIR" 2>/dev/null; then
  echo "run.sh: the program wrote into its working directory $RUN_DIR:" >&2
  ls -A "$RUN_DIR" >&2
fi
exit "$status"
