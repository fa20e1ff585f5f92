"""The preservation manual's template "Iso_NA.tpc" (Help_p: the yearly manual is made from it,
"[[ANNO]]" replaced by the year) and the page "Info_Manuale_Cons.rtf" (Help: shown while the year
has no manual), from docs/shipped/."""
import os

from . import rich_text

FILES = [
    ("docs/shipped/manuale_conservazione.md", "data/Help_p/Iso_NA.tpc"),
    ("docs/shipped/info_manuale_conservazione.md", "data/Help/Info_Manuale_Cons.rtf"),
]


def outputs(root):
    files = {}
    for source, output in FILES:
        with open(os.path.join(root, source), encoding="utf-8") as f:
            blocks = rich_text.read_blocks(f.read(), source)
        files[output] = rich_text.rtf_document(blocks, rich_text.plain_text(blocks[0][1]))
    return files
