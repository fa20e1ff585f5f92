#!/usr/bin/env bash
# Fuzzes every reader of files that come from outside the program (received invoices, Euritmo
# files, layout and parameter files, zips...) for a minute each with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer. Not run by CI: the normal build (and so CI)
# compiles the same targets as plain programs and ctest replays each over its seeds.
#
#   bash scripts/fuzz.sh                  # every reader, 60 s each
#   SECONDS_EACH=300 bash scripts/fuzz.sh einvoice zip
#
# It installs clang when missing, configures build-fuzz/ with clang and -DBRISOVAL_FUZZ=ON (no
# tests, no precompiled headers), builds the fuzz_<reader> binaries of tests/fuzz/, seeds each
# corpus (build-fuzz/corpus/<reader>) with the project's sample files, and leaves each input
# that crashed in build-fuzz/crashes/<reader>/ (replay: build-fuzz/tests/fuzz/fuzz_<reader> FILE).
# The exit status is 1 when a reader crashed.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-fuzz}
SECONDS_EACH=${SECONDS_EACH:-60}
JOBS=${JOBS:-4}

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  apt-get update && apt-get install -y clang libclang-rt-dev || exit 2
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRISOVAL_LINE_TABLES=ON -DBRISOVAL_FUZZ=ON -DBRISOVAL_TESTS=OFF -DBRISOVAL_PCH=OFF -DBRISOVAL_WERROR=OFF || exit 2
fi
cmake --build "$BUILD_DIR" --parallel "$JOBS" --target fuzz_targets || exit 2

# The sample files each reader starts from, and the inputs that once crashed it.
seeds_of() {
  # tests/fuzz/seeds.txt: the seeds of each reader, which the normal build's replay test runs too.
  awk -v r="$1" '$1 == r { print $2 }' tests/fuzz/seeds.txt
}

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for binary in "$BUILD_DIR"/tests/fuzz/fuzz_*; do
    [ -f "$binary" ] && [ -x "$binary" ] && readers+=("${binary##*/fuzz_}")
  done
fi
crashed=()
for reader in "${readers[@]}"; do
  corpus="$BUILD_DIR/corpus/$reader"
  crashes="$BUILD_DIR/crashes/$reader"
  mkdir -p "$corpus" "$crashes"
  for seed in $(seeds_of "$reader"); do cp -n "$seed" "$corpus/" 2>/dev/null || true; done
  echo "== $reader: $SECONDS_EACH s"
  if ! QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$BUILD_DIR/tests/fuzz/fuzz_$reader" -max_total_time="$SECONDS_EACH" -max_len=65536 -rss_limit_mb=2048 \
      -timeout=10 -artifact_prefix="$crashes/" "$corpus" >"$BUILD_DIR/fuzz_$reader.log" 2>&1; then
    crashed+=("$reader")
    grep -m 3 -E "ERROR|runtime error|SUMMARY" "$BUILD_DIR/fuzz_$reader.log"
  fi
  tail -n 1 "$BUILD_DIR/fuzz_$reader.log"
done
if [ ${#crashed[@]} -gt 0 ]; then
  echo "Readers that crashed: ${crashed[*]} (inputs in $BUILD_DIR/crashes/, logs in $BUILD_DIR/fuzz_<reader>.log)"
  exit 1
fi
echo "No reader crashed."
