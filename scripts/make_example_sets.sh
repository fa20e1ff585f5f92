#!/usr/bin/env bash
# Writes the shipped example companies (data/examples/Arch_NN) and the activity sets
# (data/ArchDef/<set>) from the plain tables of data/sets/, with the tool brisoval_make_sets,
# which writes them through the program's own archive, document and settings writers.
# Usage: bash scripts/make_example_sets.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target brisoval_make_sets
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$build/app/brisoval_make_sets" "$root/data/sets" "$out"
for kind in examples ArchDef; do
  if [ -d "$out/$kind" ]; then
    rm -rf "${root:?}/data/$kind"
    cp -r "$out/$kind" "$root/data/$kind"
  fi
done
