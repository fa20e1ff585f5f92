"""The help tables of the field properties ("ArchDtNum.tab", "ArchDtArr.tab", "ArchDtTras.tab",
"ArchDtMod.tab", "ArchDtForm.tab": a double click on a cell of "Dati Campi" offers them) from
docs/shipped/tabelle_campi.md: under a heading "## <name>.tab", a table whose rows are
"| value | meaning |".

A value table file is pairs of lines, the value then its comment, in Windows-1252 with CR LF.
"""
import os
import re

SOURCE = "docs/shipped/tabelle_campi.md"
OUTPUT_FOLDER = "data/Help"
TABLES = ("ArchDtNum.tab", "ArchDtArr.tab", "ArchDtTras.tab", "ArchDtMod.tab", "ArchDtForm.tab")
HEADING = re.compile(r"^##\s+(\S+\.tab)\s*$")


class TableError(Exception):
    pass


def cells(line):
    """The cells of a "| a | b |" row; a "|" inside a cell is written "\\|"."""
    parts = re.split(r"(?<!\\)\|", line.strip()[1:-1])
    return [p.strip().replace("\\|", "|") for p in parts]


def read_tables(text):
    tables, current = {}, None
    for number, line in enumerate(text.replace("\r\n", "\n").split("\n"), start=1):
        where = "%s:%d" % (SOURCE, number)
        heading = HEADING.match(line.strip())
        if heading:
            current = heading.group(1)
            if current not in TABLES or current in tables:
                raise TableError("%s: %s is not one of %s, or comes twice" % (where, current, ", ".join(TABLES)))
            tables[current] = []
        elif line.startswith("#"):
            current = None
        elif current and line.strip().startswith("|"):
            row = cells(line)
            if len(row) != 2:
                raise TableError("%s: a row is \"| value | meaning |\"" % where)
            if row[0].lower() == "valore" or set(row[0]) <= set("-: "):
                continue  # the title row and the line under it
            for cell in row:
                try:
                    cell.encode("cp1252")
                except UnicodeEncodeError as e:
                    raise TableError("%s: character %r is not in Windows-1252" % (where, cell[e.start]))
            tables[current].append(row)
    missing = [t for t in TABLES if not tables.get(t)]
    if missing:
        raise TableError("%s: no rows for %s" % (SOURCE, ", ".join(missing)))
    return tables


def table_bytes(rows):
    return "".join("%s\r\n%s\r\n" % (v, c) for v, c in rows).encode("cp1252")


def outputs(root):
    with open(os.path.join(root, SOURCE), encoding="utf-8") as f:
        tables = read_tables(f.read())
    return {"%s/%s" % (OUTPUT_FOLDER, name): table_bytes(tables[name]) for name in TABLES}
