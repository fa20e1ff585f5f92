"""Rich text of the shipped documents: a small markup read into blocks and written as RTF in the
subset the program's own reader takes (core/rich_text.h: bold, italic, size, colour, alignment,
indents, spacing, page breaks, \\bullet and \\tab, \\'hh).

The markup (docs/shipped/*.md):
  # Title                 the document's title, centred
  ## Heading, ### Sub     headings
  a paragraph             lines up to a blank line
  - item, 1. step         bullets and numbered steps (a wrapped item goes on the next lines)
  ---                     what follows starts a new page
  **bold**, *italic*
  <<to fill in>>          a part the reader fills in, shown in red between << >>
  [[ANNO]]                written as it stands: the program puts the year in its place
"""
import re

RED = (192, 0, 0)
INLINE = re.compile(r"\*\*(?P<bold>.+?)\*\*|\*(?P<italic>[^*]+?)\*|<<(?P<fill>.+?)>>")
ITEM = re.compile(r"^\s*(?:(?P<bullet>[-*])|(?P<number>\d+)[.)])\s+(?P<text>.*)$")


class MarkupError(Exception):
    pass


def runs_of(text, where):
    """(style, text) runs of a line: style "", "b", "i" or "fill"."""
    runs, pos = [], 0
    for m in INLINE.finditer(text):
        if m.start() > pos:
            runs.append(("", text[pos:m.start()]))
        if m.group("bold"):
            runs.append(("b", m.group("bold")))
        elif m.group("italic"):
            runs.append(("i", m.group("italic")))
        else:
            runs.append(("fill", "\u00ab" + m.group("fill") + "\u00bb"))
        pos = m.end()
    if pos < len(text):
        runs.append(("", text[pos:]))
    for _, t in runs:
        try:
            t.encode("cp1252")
        except UnicodeEncodeError as e:
            raise MarkupError("%s: character %r is not in Windows-1252" % (where, t[e.start]))
    return runs


def read_blocks(text, source):
    """The document as blocks (kind, runs or items, page break before): kinds "title", "h2",
    "h3", "p", "ul", "ol"."""
    blocks, para, items = [], [], None
    page_break = False

    def add(kind, content):
        nonlocal page_break
        blocks.append((kind, content, page_break))
        page_break = False

    def flush(where):
        nonlocal para, items
        if para:
            add("p", runs_of(" ".join(para), where))
            para = []
        if items:
            add(items[0], [(n, runs_of(t, where)) for n, t in items[1]])
            items = None

    lines = text.replace("\r\n", "\n").split("\n")
    for number, raw in enumerate(lines, start=1):
        where = "%s:%d" % (source, number)
        line = raw.rstrip()
        stripped = line.strip()
        heading = re.match(r"^(#{1,3})\s+(.*)$", stripped)
        item = ITEM.match(line)
        if stripped.startswith("|"):
            raise MarkupError("%s: tables are not part of the markup (the program's rich text has none)" % where)
        if not stripped:
            flush(where)
        elif stripped == "---":
            flush(where)
            page_break = True
        elif heading:
            flush(where)
            add({1: "title", 2: "h2", 3: "h3"}[len(heading.group(1))], runs_of(heading.group(2), where))
        elif item:
            kind = "ul" if item.group("bullet") else "ol"
            if para or (items and items[0] != kind):
                flush(where)
            if not items:
                items = (kind, [])
            items[1].append([item.group("number"), item.group("text")])
        elif items:
            items[1][-1][1] += " " + stripped
        else:
            para.append(stripped)
    flush(source)
    if not blocks or blocks[0][0] != "title":
        raise MarkupError("%s:1: the first line is the title, \"# Title\"" % source)
    return blocks


def escape(text):
    out = []
    for c in text:
        if c in "\\{}":
            out.append("\\" + c)
        elif ord(c) < 128:
            out.append(c)
        else:
            out.append("\\'%02x" % c.encode("cp1252")[0])
    return "".join(out)


def rtf_runs(runs, size):
    """The runs at the block's size; each run closes what it opened, so the next starts plain."""
    out = []
    for style, text in runs:
        if style == "b":
            out.append("\\b %s\\b0 " % escape(text))
        elif style == "i":
            out.append("\\i %s\\i0 " % escape(text))
        elif style == "fill":
            out.append("\\i\\cf1 %s\\i0\\cf0 " % escape(text))
        else:
            out.append(escape(text))
    return "\\fs%d %s" % (size, "".join(out))


BLOCK_WORDS = {  # paragraph words, half-points
    "title": ("\\qc\\sb480\\sa360\\b", 36),
    "h2": ("\\sb360\\sa120\\b", 26),
    "h3": ("\\sb240\\sa80\\b", 22),
    "p": ("\\qj\\sa120", 20),
}


def rtf_document(blocks, title, created=None):
    """The blocks as an RTF file; created (year, month, day) is recorded as the document's date."""
    info = "{\\info{\\title %s}" % escape(title)
    if created:
        info += "{\\creatim\\yr%d\\mo%d\\dy%d}" % created
    info += "}"
    out = ["{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red%d\\green%d\\blue%d;}"
           % RED, "\r\n", info, "\r\n\\pard\\f0\\fs20\r\n"]
    for kind, content, page_break in blocks:
        brk = "\\pagebb" if page_break else ""
        if kind in BLOCK_WORDS:
            words, size = BLOCK_WORDS[kind]
            bold_end = "\\b0" if words.endswith("\\b") else ""
            out.append("\\pard%s%s %s%s\\par\r\n" % (words, brk, rtf_runs(content, size), bold_end))
        else:
            for n, (number, runs) in enumerate(content, start=1):
                mark = "\\bullet" if kind == "ul" else "%s." % (number or n)
                out.append("\\pard\\li360\\fi-360\\sa60%s %s\\tab %s\\par\r\n"
                           % (brk if n == 1 else "", mark, rtf_runs(runs, 20)))
    out.append("}\r\n")
    return "".join(out).encode("ascii")


def plain_text(runs):
    return "".join(t for _, t in runs)
