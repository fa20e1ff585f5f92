#!/usr/bin/env bash
# Builds the benchmarks (bench/, -DBRISOVAL_BENCH=ON) in their own build folder and runs them,
# then writes the table of figures, each with the reference it was measured against in the
# same run, to build-bench/bench-table.md (and prints it).
#   bash scripts/bench.sh                      every benchmark
#   bash scripts/bench.sh fatturapa_writer     only bench_fatturapa_writer (names as in bench/)
#   BENCH_FILTER=regex bash scripts/bench.sh   passes --benchmark_filter to each program
# The machine should be quiet: the figures are ratios of alternating runs, but a loaded machine
# still spreads them.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BENCH_BUILD_DIR:-build-bench}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISOVAL_BENCH=ON
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in bench/*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
targets=()
for n in "${names[@]}"; do targets+=("bench_$n"); done
cmake --build "$BUILD_DIR" --parallel "${JOBS:-3}" --target "${targets[@]}"

out="$BUILD_DIR/bench-results"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
for n in "${names[@]}"; do
  echo "== bench_$n" >&2
  "$BUILD_DIR/bench/bench_$n" ${BENCH_FILTER:+--benchmark_filter="$BENCH_FILTER"} \
    --benchmark_out="$out/$n.json" --benchmark_out_format=json >&2
done

python3 - "$out" "${names[@]}" > "$BUILD_DIR/bench-table.md" <<'PY'
import json, sys, os
folder, names = sys.argv[1], sys.argv[2:]
print("| benchmark | time | figures and references (counters) |")
print("|---|---|---|")
for n in names:
    path = os.path.join(folder, n + ".json")
    if not os.path.exists(path):
        continue
    data = json.load(open(path))
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "BigO":
            continue
        if "error_occurred" in b and b["error_occurred"]:
            print("| `bench_%s` %s | FAILED | %s |" % (n, b["name"], b.get("error_message", "")))
            continue
        skip = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                "aggregate_name", "aggregate_unit", "big_o", "rms", "label", "complexity_n",
                "cpu_coefficient", "real_coefficient", "error_occurred", "error_message"}
        counters = ", ".join("%s %s" % (k, ("%.3g" % v) if isinstance(v, float) else v)
                             for k, v in b.items() if k not in skip)
        if b.get("aggregate_name") == "BigO":
            time = "O(%s) coefficient %.3g" % (b.get("big_o", "?"), b.get("real_coefficient", 0))
        else:
            time = "%.3g %s" % (b["real_time"], b["time_unit"])
        print("| `bench_%s` %s | %s | %s |" % (n, b["name"], time, counters))
PY
cat "$BUILD_DIR/bench-table.md"
