"""The change list "wiAggiorX.rtf" ("Elenco Aggiornamenti", and shown once at the first start after
an update) from docs/shipped/aggiornamenti.md.

Each release is a "## Versione <n> del dd/mm/yyyy" heading, the newest first; the list records
the newest release's date as its own, which the program compares with its release date
(BRISOVAL_RELEASE_DATE of CMakeLists.txt): the tool fails when the two differ, so a release
cannot ship without its entry.
"""
import os
import re

from . import rich_text

SOURCE = "docs/shipped/aggiornamenti.md"
OUTPUT = "data/wiAggiorX.rtf"
RELEASE = re.compile(r"^Versione\s+\S+\s+del\s+(\d{2})/(\d{2})/(\d{4})$")


def release_date(root):
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r'set\(BRISOVAL_RELEASE_DATE\s+"(\d{2})/(\d{2})/(\d{4})"\)', f.read())
    if not m:
        raise rich_text.MarkupError("CMakeLists.txt: BRISOVAL_RELEASE_DATE \"dd/mm/yyyy\" not found")
    return int(m.group(3)), int(m.group(2)), int(m.group(1))


def outputs(root):
    with open(os.path.join(root, SOURCE), encoding="utf-8") as f:
        blocks = rich_text.read_blocks(f.read(), SOURCE)
    releases = [RELEASE.match(rich_text.plain_text(content)) for kind, content, _ in blocks if kind == "h2"]
    if not releases or not all(releases):
        raise rich_text.MarkupError("%s: each release is a heading \"## Versione <n> del dd/mm/yyyy\"" % SOURCE)
    newest = tuple(int(releases[0].group(i)) for i in (3, 2, 1))
    if newest != release_date(root):
        raise rich_text.MarkupError("%s: the newest release is dated %02d/%02d/%d, the program's release date "
                                    "(CMakeLists.txt) is %02d/%02d/%d" % ((SOURCE,) + newest[::-1] +
                                                                         release_date(root)[::-1]))
    title = rich_text.plain_text(blocks[0][1])
    return {OUTPUT: rich_text.rtf_document(blocks, title, created=newest)}
