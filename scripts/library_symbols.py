#!/usr/bin/env python3
"""The link lists hold for calls too, not only for includes: every function or variable that a
folder's library uses from another of the project's libraries is defined in a library it links
(transitively, as its CMakeLists.txt declares). A function declared in a lower folder's header but
defined in a higher folder's unit would pass the include path and still tie the lower library to
the higher one; this finds it in the built archives. Run by ctest (layers/LibrarySymbols):
    python3 scripts/library_symbols.py <build folder>
"""
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import folder_map  # noqa: E402

# Defined above every folder by design: the generated calls of every folder's command bindings,
# in the shell's library, which core's command table calls (cmake/BrisovalSubsystem.cmake).
GENERATED = {"_ZN4core26RegisterAllCommandRoutinesERNS_19CommandRoutineTableE"}


def symbols(archives):
    """{archive: (defined, undefined)}: the global symbols of each archive's members, read by one
    nm (a run of nm costs about 0.2 s before it reads a file, as it loads its plugins)."""
    out = subprocess.run(["nm", "-g", "--format=posix", *map(str, archives)], capture_output=True, text=True,
                         check=True).stdout
    found = {str(a): (set(), set()) for a in archives}
    defined = undefined = None
    for line in out.splitlines():
        if line.endswith(":"):  # "archive[member]:" opens a member's symbols
            defined, undefined = found[line[:line.rindex("[")]]
            continue
        fields = line.split()
        if len(fields) >= 2:
            (undefined if fields[1] in "Uwv" else defined).add(fields[0])
    return {a: found[str(a)] for a in archives}


def main():
    build = pathlib.Path(sys.argv[1])
    declared = folder_map.declared_links()
    links = {f: set(l) | set(c) for f, (l, c) in declared.items()}
    archives = {}
    for folder in declared:
        for kind in ("", "_forms"):
            archive = build / folder / f"libbrisoval_{folder}{kind}.a"
            if archive.exists():
                archives[(folder, kind)] = archive
    if not archives:
        print(f"no library archives under {build}")
        return 1
    defined_in, used = {}, {}
    read = symbols(list(archives.values()))
    for lib, archive in archives.items():
        defined, used[lib] = read[archive]
        for name in defined:
            defined_in.setdefault(name, set()).add(lib)
    failures = []
    for folder, kind in sorted(archives):
        reached = {folder} | folder_map.reach(folder, links)
        allowed = {(f, k) for (f, k) in archives if f in reached and (kind or not k)}
        for name in sorted(used[(folder, kind)] - GENERATED):
            owners = defined_in.get(name)
            if owners and not owners & allowed:
                shown = subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip() or name
                where = ", ".join(sorted(f"brisoval_{f}{k}" for f, k in owners))
                failures.append(f"brisoval_{folder}{kind} uses {shown}, defined in {where}, which it does not link")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
