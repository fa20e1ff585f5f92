#!/usr/bin/env bash
# Writes the shipped example companies (data/examples/Arch_NN) and the activity sets
# (data/ArchDef/<set>) from the plain tables of data/sets/, with the tool brisoval_make_sets,
# which writes them through the program's own archive, document and settings writers; the same
# tables always give the same bytes. Two processes side by side, the sets dealt between them in
# turn: a process's start costs more than most sets (one process a set cost four to five times the
# CPU of one for all), and a second process takes a third off the wall time for a quarter more CPU,
# a third adds CPU only (bench/README.md). The tool writes into a temporary folder, compared or
# copied and then deleted: none of its files is synced (--scratch).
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
mapfile -t sets < <(cd "$root/data/sets" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
processes=2
pids=()
for ((p = 0; p < processes && p < ${#sets[@]}; ++p)); do
  share=()
  for ((i = p; i < ${#sets[@]}; i += processes)); do share+=("${sets[i]}"); done
  QT_QPA_PLATFORM=offscreen "$build/app/brisoval_make_sets" --scratch "$root/data/sets" "$out" "${share[@]}" \
    >"$logs/$p.log" 2>&1 &
  pids+=($!)
done
failed=0
for p in "${!pids[@]}"; do
  if ! wait "${pids[p]}"; then
    cat "$logs/$p.log" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1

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
