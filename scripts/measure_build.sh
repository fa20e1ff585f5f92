#!/usr/bin/env bash
# Measures what a fresh clone costs: configure + clean build + the whole test run, on 2 cores
# (taskset) with the compiler cache off, and prints the minutes of each step and the CPU time it
# used. The machine is often shared: the CPU time and the build steps' summed time (from the
# ninja log) depend far less on the other load than the minutes do, so compare those too.
#   bash scripts/measure_build.sh            # the committed HEAD, cores 0,1
#   CORES=2,3 KEEP=1 bash scripts/measure_build.sh
# Uncommitted changes are not measured: the clone is of HEAD. Run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
cores=${CORES:-0,1}
jobs=$(( $(tr ',' '\n' <<<"$cores" | wc -l) ))
commit=$(git rev-parse HEAD)

for tool in git cmake ninja ctest taskset; do
  command -v "$tool" >/dev/null || { echo "measure_build: $tool is missing (run scripts/setup.sh)" >&2; exit 2; }
done
if ! git diff --quiet HEAD; then
  echo "measure_build: uncommitted changes are not measured (the clone is of ${commit:0:10})" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/brisoval-measure.XXXXXX")
# TMPDIR chose where the clone goes, not where the tests keep their data folders: those stay in
# memory (/dev/shm, as the test main picks when TMPDIR is unset), as in every other run.
unset TMPDIR
cleanup() { if [ -z "${KEEP:-}" ]; then rm -rf "$work"; else echo "kept: $work"; fi; }
trap cleanup EXIT

git clone --quiet --no-local "$repo" "$work/src"
git -C "$work/src" checkout --quiet "$commit"
# The tests read outside references from ../shared when it is there, as CI does.
if [ -d "$repo/../shared" ]; then ln -s "$(cd "$repo/../shared" && pwd)" "$work/shared"; fi

export CCACHE_DISABLE=1 QT_QPA_PLATFORM=offscreen
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { s = b - a; printf "%d min %02d s", s / 60, s % 60 }'; }
step() {  # step NAME LOG COMMAND...: runs COMMAND on the chosen cores, prints its time and CPU time
  local name=$1 log=$2; shift 2
  local t0; t0=$(now)
  local TIMEFORMAT='%U %S' ok=1
  { time taskset -c "$cores" "$@" >"$log" 2>&1 || ok=0; } 2>"$log.cpu"
  if [ "$ok" = 0 ]; then
    tail -n 40 "$log" >&2
    echo "measure_build: $name failed (log: $log; KEEP=1 keeps it)" >&2
    exit 1
  fi
  local t1; t1=$(now)
  printf '%-10s %s  (CPU %s s)\n' "$name" "$(elapsed "$t0" "$t1")" "$(awk '{ printf "%.0f", $1 + $2 }' "$log.cpu")"
}

echo "commit $commit, $(date -u '+%Y-%m-%d %H:%M UTC'), cores $cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(now)
step configure "$work/configure.log" cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
step build "$work/build.log" cmake --build "$work/build" --parallel "$jobs"
step tests "$work/tests.log" ctest --test-dir "$work/build" --parallel "$jobs" --timeout 600 --output-on-failure
end=$(now)
printf '%-10s %s\n' total "$(elapsed "$start" "$end")"

tests=$(grep -oE '[0-9]+% tests passed.*' "$work/tests.log" | tail -n 1)
lines=$(git -C "$work/src" ls-files '*.cpp' '*.h' | (cd "$work/src" && xargs cat) | wc -l)
warnings=$(grep -c 'warning:' "$work/build.log" || true)
echo "code: $lines lines of C++ ($tests), $warnings warnings, load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
# The ninja log has a line per output: a step with several (moc) is counted once, by its start,
# end and command.
steps() { awk 'NR > 1 && !seen[$1 " " $2 " " $5]++' "$work/build/.ninja_log"; }
echo "build steps' summed time by target, then the slowest steps:"
steps | awk '{ t = $4; if (match(t, /CMakeFiles\/[A-Za-z_]+\.dir/)) t = substr(t, RSTART + 11, RLENGTH - 15);
               else if (t ~ /autogen/) t = "moc"; else t = "link " t;
               s[t] += ($2 - $1) / 1000; all += ($2 - $1) / 1000 }
     END { for (t in s) printf "%7.1f %s\n", s[t], t; printf "%7.1f all steps\n", all }' | sort -rn | head -n 12
steps | awk '{ printf "%7.1f %s\n", ($2 - $1) / 1000, $4 }' | sort -rn | head -n 5
