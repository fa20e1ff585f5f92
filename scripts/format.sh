#!/usr/bin/env bash
# Formats the project's C++ files with .clang-format; with --check, changes nothing and
# fails naming every file that differs.
set -euo pipefail
cd "$(dirname "$0")/.."
# tests/data holds fixture trees whose include order is what the tests read.
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:tests/data/**')
if [ "${1:-}" = "--check" ]; then
  log=$(mktemp)
  if ! printf '%s\0' "${files[@]}" | xargs -0 -n 100 -P "$(nproc)" clang-format --dry-run -Werror 2>"$log"; then
    echo "Not formatted (run scripts/format.sh):"
    grep -o '^[^:]*\.\(cpp\|h\):' "$log" | sort -u
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
