#!/usr/bin/env bash
# Builds the project one file a unit (no unity batches) in build-tidy/, so that each file is
# compiled on its own includes and compile_commands.json names every file, then runs clang-tidy
# with the project's .clang-tidy over the project's files. Slow (about five seconds of CPU a file
# for each of the two): for a developer's machine, not for CI. Exits non-zero when the build fails
# or clang-tidy warns. clang-tidy 22 (Debian 12's security archive): from release 21 on it no
# longer matches the declarations of the system headers, which took four fifths of release 14's
# time (21 s of CPU a file against 4).
# Arguments: folders or files to check (default: every source folder and tests/); JOBS sets the
# parallel jobs of the build and of clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
version=22
if ! command -v run-clang-tidy-$version >/dev/null || ! command -v clang++-$version >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends clang-tidy-$version clang-$version
fi
jobs=${JOBS:-$(nproc)}
dir=build-tidy
if [ ! -f "$dir/build.ninja" ]; then
  # -O0 without debug information: the build is here only to prove each unit compiles alone. g++
  # builds it, so the project is held to g++'s warnings too (the normal build uses clang), and
  # clang-tidy's own precompiled sets are made beside g++'s below.
  cmake -S . -B "$dir" -G Ninja -DBRISOVAL_UNITY=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
    -DCMAKE_CXX_COMPILER=g++
fi
cmake --build "$dir" --parallel "$jobs"

# clang reads the outside headers from a precompiled set of its own beside each of GCC's (it looks
# for "<header>.pch" before "<header>.gch", which it cannot read), made again when GCC's is newer.
python3 - "$dir" "clang++-$version" <<'EOF'
import json, os, shlex, subprocess, sys
build, clang = sys.argv[1], sys.argv[2]
made = set()
for unit in json.load(open(os.path.join(build, "compile_commands.json"))):
    args = shlex.split(unit["command"])
    if "-include" not in args or unit["file"].endswith(".hxx.cxx"):
        continue
    header = args[args.index("-include") + 1]
    if header in made:
        continue
    made.add(header)
    made_from = header + ".gch" if os.path.exists(header + ".gch") else header
    stamp = header + ".pch.by"  # a set made by another clang cannot be read
    if (os.path.exists(header + ".pch") and os.path.getmtime(header + ".pch") >= os.path.getmtime(made_from)
            and os.path.exists(stamp) and open(stamp).read() == clang):
        continue
    kept, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
        elif a in ("-o", "-MF", "-MT", "-c", "-include"):
            skip = True
        elif a not in ("-MD", "-fpch-preprocess", "-Winvalid-pch"):
            kept.append(a)
    print("clang precompiled headers:", os.path.relpath(header), flush=True)
    subprocess.run([clang, *kept, "-Wno-pragma-system-header-outside-header", "-Wno-unknown-warning-option",
                    "-x", "c++-header", header, "-o", header + ".pch"], cwd=unit["directory"], check=True)
    with open(stamp, "w") as f:
        f.write(clang)
EOF

if [ $# -gt 0 ]; then
  paths=("$@")
else
  paths=(core storage documents masters entry einvoice printing accounts warehouse retail summaries exchange setup
    shell app tests)
fi
# Each argument of run-clang-tidy is a regular expression on the file's absolute path.
filters=()
for p in "${paths[@]}"; do filters+=("$(pwd)/${p%/}"); done
log="$dir/tidy.log"
# GCC's warning options that clang does not know are left out of clang's own warnings, and these
# do not stop clang-tidy: the build above holds the project to GCC's warnings, and clang 22 warns in
# the instantiations of GCC 12's library (std::stable_sort's deprecated temporary buffer).
run-clang-tidy-$version -p "$dir" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error \
  "${filters[@]}" 2>&1 |
  grep -vE '^(\[[0-9]+/[0-9]+\]\[[0-9.]+s\] )?clang-tidy-[0-9]* .*-p=' | tee "$log"
if grep -qE '(warning|error): ' "$log"; then
  echo "clang-tidy found the problems above (also in $log)" >&2
  exit 1
fi
echo "clang-tidy: no problems"
