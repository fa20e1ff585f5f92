#!/usr/bin/env bash
# Sets up the machine, builds, and runs the whole test suite; exits non-zero on any failure.
# At the end it lists every test that was skipped, with its reason, so no unrun check passes unseen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
# The set-up script has installed every tool the tests use: a missing one fails its test.
export BRISOVAL_TOOLS_INSTALLED=1
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 600 || status=$?
log=Testing/Temporary/LastTest.log
if [ -f "$log" ] && grep -q '^\[ SKIP COUNT \]   ' "$log"; then
  echo "Skipped tests:"
  grep '^\[ SKIP COUNT \]   ' "$log" | sed 's/^\[ SKIP COUNT \]   /  /'
fi
exit "$status"
