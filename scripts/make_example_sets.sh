#!/usr/bin/env bash
# Writes the shipped example companies (data/examples/Arch_NN) and the activity sets
# (data/ArchDef/<set>) from the plain tables of data/sets/, with the tool brisoval_make_sets,
# which writes them through the program's own archive, document and settings writers. One process
# a set, as many at a time as the machine has cores; the same tables always give the same bytes.
# Usage: bash scripts/make_example_sets.sh [--check] [build folder]
#   --check  writes the sets into a temporary folder and compares them with data/examples and
#            data/ArchDef, failing with the files that differ (a table changed without running
#            the script); nothing under data/ is touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build="$(cd "${1:-$root/build}" && pwd)"
cmake --build "$build" --target brisoval_make_sets >/dev/null
out="$(mktemp -d)"
logs="$(mktemp -d)"
trap 'rm -rf "$out" "$logs"' EXIT
(cd "$root/data/sets" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort) |
  xargs -P "$(nproc)" -I{} sh -c \
    'QT_QPA_PLATFORM=offscreen "$0" "$1" "$2" "$3" >"$4/$3.log" 2>&1 || { cat "$4/$3.log" >&2; exit 255; }' \
    "$build/app/brisoval_make_sets" "$root/data/sets" "$out" {} "$logs"

if [ "$check" = 1 ]; then
  differing="$(
    for kind in examples ArchDef; do
      diff -rq "$out/$kind" "$root/data/$kind" || true
    done | sed -e "s|^Files $out/\(.*\) and .* differ\$|data/\1: differs from what the tables give|" \
      -e "s|^Only in $out/\(.*\): \(.*\)\$|data/\1/\2: missing (the tables write it)|" \
      -e "s|^Only in $root/\(.*\): \(.*\)\$|\1/\2: extra (the tables do not write it)|"
  )"
  if [ -n "$differing" ]; then
    echo "The shipped sets are not what data/sets/ gives (run bash scripts/make_example_sets.sh):" >&2
    echo "$differing" >&2
    exit 1
  fi
  echo "The shipped sets are what data/sets/ gives."
  exit 0
fi
for kind in examples ArchDef; do
  rm -rf "${root:?}/data/$kind"
  cp -r "$out/$kind" "$root/data/$kind"
done
