"""The files shipped with the program beside the manual, each made from a readable source under
docs/shipped/ (or the agency's schemas of data/fatturapa/) by scripts/make_manual.py, which writes
them and checks them (--check) with the manual's outputs. What each makes: docs/shipped/README.md.
"""
from . import change_list, field_tables, format_guides, main_pictures, pictures, preservation_manual

MAKERS = (change_list, preservation_manual, field_tables, format_guides, pictures, main_pictures)
SourceErrors = (change_list.rich_text.MarkupError, field_tables.TableError, pictures.PictureError)


def outputs(root):
    """Every output file: path relative to root -> bytes."""
    files = {}
    for maker in MAKERS:
        files.update(maker.outputs(root))
    return files
