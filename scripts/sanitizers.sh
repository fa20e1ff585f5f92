#!/usr/bin/env bash
# Runs the whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer, built once with
# g++ (build-asan/) and once with clang (build-asan-clang/), then the fuzz targets
# for a minute each when scripts/fuzz.sh is there. Slow (each run is several times the normal
# suite): for a developer's machine, not for CI. Exits non-zero on the first failing step.
# COMPILERS="gcc" or "clang" runs one of the two; SECONDS_EACH sets the fuzzing time of each target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if ! command -v clang++ >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi
jobs=${JOBS:-$(nproc)}
for compiler in ${COMPILERS:-gcc clang}; do
  dir=build-asan
  extra=(-DCMAKE_CXX_COMPILER=g++)
  if [ "$compiler" = clang ]; then
    dir=build-asan-clang
    extra=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISOVAL_LINE_TABLES=ON -DBRISOVAL_ASAN=ON "${extra[@]}"
  fi
  cmake --build "$dir" --parallel "$jobs"
  echo "== the suite under both sanitizers, $compiler"
  (cd "$dir" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure --parallel "$jobs" --timeout 1800)
done
if [ -f scripts/fuzz.sh ]; then
  echo "== the fuzz targets"
  bash scripts/fuzz.sh
fi
