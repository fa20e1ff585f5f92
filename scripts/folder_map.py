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
With --knot nothing is written: it prints the largest knot of logic units (the largest set of
units that all reach one another through their includes, a .h and its .cpp being one unit);
with --knot --edges it also prints, under each unit, its includes inside the knot and which of its
files (.h or .cpp) makes each; --knot --folder NAME prints the largest knot among NAME's units.
With --links nothing is written: it checks each folder's link list (its CMakeLists.txt) against
its includes, the rank table of docs/architecture.md, kLayers of the layer test and the list of
allowed cycle links, and fails naming each disagreement (--check runs it too; so does ctest).
--root DIR reads another tree laid out as the project (the fixture of the link check).
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ARCH = ROOT / "docs" / "architecture.md"
LAYER_RULE = ROOT / "tests" / "support" / "layer_rule.cpp"
CYCLE_LINKS_ALLOWED = ROOT / "tests" / "data" / "layers" / "cycle_links_allowed.txt"


def set_root(root):
    """Reads another tree laid out as the project (--root: the fixture of the link check)."""
    global ROOT, ARCH, LAYER_RULE, CYCLE_LINKS_ALLOWED
    ROOT = pathlib.Path(root).resolve()
    ARCH = ROOT / "docs" / "architecture.md"
    LAYER_RULE = ROOT / "tests" / "support" / "layer_rule.cpp"
    CYCLE_LINKS_ALLOWED = ROOT / "tests" / "data" / "layers" / "cycle_links_allowed.txt"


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


def logic_includes(table):
    """unit -> {included unit: the suffixes of the unit's files that include it}, for every logic
    unit (outside forms/) of the rank-table folders; a unit is a path without its suffix, so a .h
    and its .cpp are one unit."""
    edges = {}
    for folder in table:
        if folder == "app" or not (ROOT / folder).is_dir():
            continue
        for path in sources(folder):
            rel = path.relative_to(ROOT)
            if "forms" in rel.parts:
                continue
            unit = rel.with_suffix("").as_posix()
            targets = edges.setdefault(unit, {})
            text = path.read_text(encoding="utf-8", errors="replace")
            for header in re.findall(r'^\s*#\s*include\s+"([^"]+)\.h"', text, re.M):
                target = header if "/" in header else (rel.parent / header).as_posix()
                if target != unit:
                    targets.setdefault(target, set()).add(path.suffix)
    return {u: {t: fs for t, fs in ts.items() if t in edges} for u, ts in edges.items()}


def logic_units(table):
    """unit -> the units it includes (see logic_includes)."""
    return {u: set(ts) for u, ts in logic_includes(table).items()}


def strong_components(edges):
    """The strongly connected components of a graph (Tarjan's, without recursion)."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    for root in sorted(edges):
        if root in index:
            continue
        work = [(root, iter(sorted(edges[root])))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = len(index)
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def largest_knot(table, folder=None):
    """The largest knot, or with folder the largest one among that folder's units."""
    knots = strong_components(logic_units(table))
    if folder:
        knots = [k for k in knots if k[0].split("/", 1)[0] == folder] or [[]]
    return max(knots, key=len)


def print_knot(table, with_edges, folder=None):
    knot = largest_knot(table, folder)
    includes = logic_includes(table)
    print(f"largest knot of logic units: {len(knot)}")
    for unit in knot:
        print(f"  {unit}")
        if with_edges:
            # The includes that keep it in the knot, each with the file (.h or .cpp) that makes it.
            for target, files in sorted(includes[unit].items()):
                if target in knot:
                    print(f"    -> {target} ({', '.join(sorted(files, key=len))})")
    return 0


def declared_links():
    """folder -> (links, cycle links) as its CMakeLists.txt declares them in brisoval_subsystem()."""
    declared = {}
    for cmake in sorted(ROOT.glob("*/CMakeLists.txt")):
        text = re.sub(r"#[^\n]*", "", cmake.read_text(encoding="utf-8"))
        m = re.search(r"brisoval_subsystem\(([^)]*)\)", text)
        if not m:
            continue
        words = m.group(1).split()
        links, cycles, current = [], [], None
        for word in words:
            if word in ("LINKS", "CYCLE_LINKS"):
                current = links if word == "LINKS" else cycles
            elif current is not None:
                current.append(word)
        declared[cmake.parent.name] = (links, cycles)
    return declared


def reach(start, edges):
    """The folders reached from start through edges (start itself left out unless on a cycle)."""
    seen, todo = set(), list(edges.get(start, ()))
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(edges.get(f, ()))
    return seen


def expected_links(folder, table, included, cycles, links):
    """The LINKS a folder declares: each folder it includes (cycle links apart), except one
    reached through a listed link down the rank table of a higher rank than it (the peers of its
    own rank are always named)."""
    chosen = []
    for target in sorted(included - set(cycles), key=lambda f: (-table[f], f)):
        if not any(table[target] < table[by] < table[folder] and target in reach(by, links) for by in chosen):
            chosen.append(target)
    return sorted(chosen, key=lambda f: (table[f], f))


def layer_test_ranks():
    """kLayers of the layer test: folder -> rank."""
    text = LAYER_RULE.read_text(encoding="utf-8")
    body = text.split("kLayers[] = {", 1)[1].split("};", 1)[0]
    return {f: int(r) for f, r in re.findall(r'\{"([a-z_]+)",\s*(\d+)\}', body)}


def read_list(path):
    lines = path.read_text(encoding="utf-8").splitlines() if path.exists() else []
    return [l.strip() for l in lines if l.strip() and not l.strip().startswith("#")]


def link_failures(table):
    """Each disagreement between the folders' link lists and the includes, the rank table, kLayers
    and the allowed cycle links."""
    failures = []
    if layer_test_ranks() != table:
        failures.append("the rank table of docs/architecture.md and kLayers (tests/support/layer_rule.cpp) differ")
    declared = declared_links()
    for folder in sorted(table):
        if folder != "app" and (ROOT / folder).is_dir() and folder not in declared:
            failures.append(f"{folder}/CMakeLists.txt: no brisoval_subsystem()")
    links = {f: set(l) for f, (l, _) in declared.items()}
    every = {f: set(l) | set(c) for f, (l, c) in declared.items()}
    cycle_links = []
    for folder, (listed, cycles) in sorted(declared.items()):
        where = f"{folder}/CMakeLists.txt"
        if folder not in table:
            failures.append(f"{where}: {folder}/ has no rank in docs/architecture.md")
            continue
        unknown = [f for f in listed + cycles if f not in declared or f not in table]
        for f in unknown:
            failures.append(f"{where}: {f} is not a subsystem folder with a rank")
        if unknown:
            continue
        included = set(includes_of(folder, table))
        for f in listed:
            if table[f] >= table[folder]:
                failures.append(f"{where}: links {f}, a peer or higher folder: against the rank table "
                                "(only as a cycle link, to be undone)")
        for f in cycles:
            cycle_links.append(f"{folder} -> {f}")
            if f not in included:
                failures.append(f"{where}: cycle link {f} is no longer included: delete it "
                                "(and its line in tests/data/layers/cycle_links_allowed.txt)")
            elif table[f] < table[folder] or (table[f] == table[folder] and folder not in reach(f, every)):
                failures.append(f"{where}: cycle link {f} closes no cycle and follows the rank table: "
                                "move it to LINKS (and delete its line in cycle_links_allowed.txt)")
        wanted = expected_links(folder, table, included, cycles, links)
        if sorted(listed, key=lambda f: (table[f], f)) != wanted:
            failures.append(f"{where}: LINKS {' '.join(listed) or '(none)'} disagrees with its includes: "
                            f"LINKS {' '.join(wanted) or '(none)'}")
    graph = {f: {t for t in ts if t in links} for f, ts in links.items()}
    for knot in strong_components(graph):
        if len(knot) > 1:
            failures.append(f"the LINKS of {', '.join(knot)} close a cycle: mark the link against the rank table "
                            "as a cycle link, or undo the cycle")
    allowed = read_list(CYCLE_LINKS_ALLOWED)
    for link in cycle_links:
        if link not in allowed:
            failures.append(f"a new cycle link, {link}: undo the cycle instead (move the code down, "
                            "or reach the folder by a command's name)")
    for link in allowed:
        if link not in cycle_links:
            failures.append(f"no longer a cycle link, delete it from tests/data/layers/cycle_links_allowed.txt: {link}")
    return failures


def check_links(table):
    failures = link_failures(table)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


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
    rows.append("")
    rows.append(f"Largest knot of logic units (`--knot` lists them): {len(largest_knot(table))}.")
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
    args = sys.argv[1:]
    check = "--check" in args
    if "--root" in args:
        set_root(args[args.index("--root") + 1])
    table = ranks()
    if "--pairs" in sys.argv[1:]:
        return print_pairs(table)
    if "--knot" in sys.argv[1:]:
        folder = args[args.index("--folder") + 1] if "--folder" in args else None
        return print_knot(table, "--edges" in args, folder)
    if "--links" in sys.argv[1:]:
        return check_links(table)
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
        return 1 if check_links(table) or stale else 0
    for p in stale:
        p.write_text(wanted[p], encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
