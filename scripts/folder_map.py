#!/usr/bin/env python3
"""Writes the parts of the maps that are read off the code, so that they cannot drift:

- in each subsystem folder's README, the "Calls" line (the folders its units include, from the
  includes themselves) and the "Units" index (every header with the first sentence of its
  opening comment);
- in docs/architecture.md, the folder graph of the feature tier.

Each generated part sits between two marker comments; the text around them is written by hand.
With --check nothing is written and the run fails naming each file that is out of date (CI runs it).
With --pairs nothing is written: for each pair of folders that include each other, it prints the
units and headers that make each direction, the direction against the rank table first.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ARCH = ROOT / "docs" / "architecture.md"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)


def ranks():
    """The rank table of docs/architecture.md: folder -> rank."""
    table = {}
    for line in ARCH.read_text(encoding="utf-8").splitlines():
        m = re.match(r"\|\s*(\d+)\s*\|([^|]*)\|", line)
        if m:
            for folder in re.findall(r"`([a-z_]+)/`", m.group(2)):
                table[folder] = int(m.group(1))
    return table


def sources(folder):
    return sorted(p for p in (ROOT / folder).rglob("*") if p.suffix in (".h", ".cpp"))


def includes_of(folder, table):
    """The other rank-table folders that the folder's units include, with how many includes."""
    counts = {}
    for path in sources(folder):
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if target != folder and target in table:
                counts[target] = counts.get(target, 0) + 1
    return counts


def unit_includes(folder, table):
    """(unit, header) for each include of another rank-table folder by the folder's units."""
    found = []
    for path in sources(folder):
        text = path.read_text(encoding="utf-8", errors="replace")
        for header in re.findall(r'^\s*#\s*include\s+"([a-z_]+/[^"]+)"', text, re.M):
            target = header.split("/", 1)[0]
            if target != folder and target in table:
                found.append((path.relative_to(ROOT).as_posix(), header))
    return found


def mutual_pairs(table):
    """Each pair of folders that include each other, with the includes of each direction."""
    edges = {}
    for folder in table:
        if (ROOT / folder).is_dir():
            for unit, header in unit_includes(folder, table):
                edges.setdefault((folder, header.split("/", 1)[0]), []).append((unit, header))
    pairs = []
    for (a, b) in sorted(edges):
        if a < b and (b, a) in edges:
            pairs.append((a, b, edges[(a, b)], edges[(b, a)]))
    return pairs


def print_pairs(table):
    for a, b, ab, ba in mutual_pairs(table):
        # The direction against the table: the lower folder including the higher, or either of two peers.
        print(f"{a} <-> {b} (ranks {table[a]}, {table[b]})")
        for src, dst, includes in sorted([(a, b, ab), (b, a, ba)], key=lambda d: (table[d[0]] - table[d[1]], d[0])):
            against = "against the table" if table[src] <= table[dst] else "with the table"
            print(f"  {src} -> {dst} ({len(includes)}, {against})")
            for unit, header in includes:
                print(f"    {unit} -> {header}")
    return 0


def first_sentence(text):
    m = re.search(r"(.*?[.!?])(\s+[A-Z\"(`]|\s*$)", text)
    return (m.group(1) if m else text).strip()


def opening_comment(path):
    lines = []
    for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
        s = line.strip()
        if s.startswith("#pragma once") and not lines:
            continue
        if not s.startswith("//"):
            break
        lines.append(s[2:].strip())
    return " ".join(lines)


def units_section(folder):
    out = []
    for path in sources(folder):
        if path.suffix != ".h":
            continue
        rel = path.relative_to(ROOT / folder).as_posix()
        out.append(f"- `{rel}`: {first_sentence(opening_comment(path))}")
    return "\n".join(out)


def calls_line(folder, table):
    mine = table[folder]
    counts = includes_of(folder, table)
    lower = sorted((f for f in counts if table[f] < mine), key=lambda f: (table[f], f))
    across = sorted((f for f in counts if table[f] >= mine), key=lambda f: (table[f], f))
    text = "Calls (read off its includes): "
    text += ", ".join(f"`{f}/`" for f in lower) if lower else "Qt and the outside libraries only"
    if lower:
        text += " (lower layers, directly)"
    if across:
        text += "; " + ", ".join(f"`{f}/`" for f in across)
        text += " (peers and higher folders, through their services headers or a hook)"
    return text + "."


def folder_graph(table):
    engine_top = table["documents"]
    rows = ["| folder | rank | includes lower folders | includes peers or higher folders |", "|---|---|---|---|"]
    for folder in sorted((f for f in table if table[f] > engine_top and (ROOT / f).is_dir()),
                         key=lambda f: (table[f], f)):
        counts = includes_of(folder, table)
        mine = table[folder]
        lower = [f for f in sorted(counts, key=lambda f: (table[f], f)) if table[f] < mine]
        across = [f"{f} ({counts[f]})" for f in sorted(counts, key=lambda f: (table[f], f)) if table[f] >= mine]
        rows.append(f"| `{folder}/` | {mine} | {', '.join(lower) or '-'} | {', '.join(across) or '-'} |")
    return "\n".join(rows)


def replace_between(text, name, body, where_missing):
    start = f"<!-- {name}: written by scripts/folder_map.py, do not edit -->"
    end = f"<!-- end of {name} -->"
    block = f"{start}\n{body}\n{end}"
    if start in text and end in text:
        before, rest = text.split(start, 1)
        _, after = rest.split(end, 1)
        return before + block + after
    return where_missing(text, block)


def after_first_paragraph(text, block):
    # Under the title and the paragraph that says what the folder owns.
    parts = text.split("\n\n", 2)
    if len(parts) < 3:
        return text.rstrip("\n") + "\n\n" + block + "\n"
    return parts[0] + "\n\n" + parts[1] + "\n\n" + block + "\n\n" + parts[2]


def at_end(heading):
    return lambda text, block: text.rstrip("\n") + f"\n\n{heading}\n\n" + block + "\n"


def main():
    check = "--check" in sys.argv[1:]
    table = ranks()
    if "--pairs" in sys.argv[1:]:
        return print_pairs(table)
    wanted = {}
    for folder in sorted(table):
        readme = ROOT / folder / "README.md"
        if not readme.exists() or folder == "app":
            continue
        text = readme.read_text(encoding="utf-8")
        text = replace_between(text, "calls", calls_line(folder, table), after_first_paragraph)
        text = replace_between(text, "units", units_section(folder), at_end("## Units"))
        wanted[readme] = text
    wanted[ARCH] = replace_between(ARCH.read_text(encoding="utf-8"), "folder graph", folder_graph(table),
                                   at_end("## Folder graph"))
    stale = [p for p, text in wanted.items() if p.read_text(encoding="utf-8") != text]
    if check:
        if stale:
            print("Out of date (run scripts/folder_map.py):")
            for p in stale:
                print(p.relative_to(ROOT))
            return 1
        return 0
    for p in stale:
        p.write_text(wanted[p], encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
