#!/usr/bin/env python3
"""Makes the program's manual and information files from the readable pages of docs/manual/.

Sources (docs/manual/):
  <page>.md        one page each, its name the path without ".md" ("vendite/incasso_documento");
                   "introduzione.md" the start page, "<topic>.md" a topic folder's own page
  indice.txt       the order of the listed pages in the topic tree, a page path a line, its depth
                   given by leading tabs; every page not listed goes under the node of its
                   nearest folder page, sorted by title
  img/<name>.png   the pictures the pages show
  info/<name>.md   the information files and the features document (not part of the manual)
  sidehelp/<prefix>.md  the side-help pages of a window's help panel: "## <number> <control>, ...:
                   <title>" and the page's text, an entry for each help number the window carries
  sidehelp/campi/<archive>.md  the help pages of the master archives' fields: "## <file>, ...:
                   <title>" and the page's text, an entry for each field's information name

The pages are a small markdown: "# Title" first, "## Section" headings, paragraphs, "- item"
bullets, "1. step" numbered steps, **bold**, links [text](page/path) from the docs/manual root
without extension, pictures ![caption](img/name.png) on a line of their own.

Outputs (same bytes from the same sources):
  data/Manuale/<page>.html, data/Manuale/img/*.png   the help window's pages
  data/Manuale/IndiceHelp.txt   the topic index: "number|title|page", depth by tabs,
                                Windows-1252 with CR LF, numbers 1 to 900
  data/Help_p/Manuale.pdf       the same pages as one PDF
  data/Help/PelmarwMan.rtf      the same pages as rich text
  data/Help_p/<information files>.rtf, data/Help_p/CaratteristicheBrisoval.pdf
  data/Help/<prefix><number>.rtf    a side-help page (the number of two digits at least): its title
                                    on the first line, then its text
  data/Help/<file>.rtf              a field's help page, as a side-help page
  and the other shipped files made from docs/shipped/ (scripts/shipped/; docs/shipped/README.md)

Usage: python3 scripts/make_manual.py [--check | --pictures]
  --check     writes nothing; fails naming each output that differs from what the sources give.
  --pictures  copies the pictures the tests drew for the manual, build/shots/Manuale_<name>.png
              (tests/shell/manual_pictures_*test.cpp: each window as a new installation shows it),
              into docs/manual/img/<name>.png; then run the tool again and commit both.
"""
import io
import os
from ast import literal_eval
import re
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _reexec_with_system_python():
    """ReportLab is a Debian package: a Python of a version manager does not see it."""
    system = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
        os.execv(system, [system] + sys.argv)
    sys.exit("make_manual.py: python3-reportlab is missing (bash scripts/setup.sh installs it)")


try:
    from reportlab.lib import colors
    from reportlab.lib.enums import TA_CENTER
    from reportlab.lib.pagesizes import A4
    from reportlab.lib.styles import ParagraphStyle, getSampleStyleSheet
    from reportlab.lib.units import cm
    from reportlab.pdfbase.pdfmetrics import stringWidth
    from reportlab.platypus import (Image, KeepTogether, PageBreak, Paragraph, SimpleDocTemplate,
                                    Spacer)
    from reportlab.platypus.tableofcontents import TableOfContents
    from PIL import Image as PilImage
    import shipped  # the other shipped files, from docs/shipped/ (scripts/shipped/)
except ImportError:
    _reexec_with_system_python()

SOURCES = os.path.join(ROOT, "docs", "manual")
MANUAL_OUT = "data/Manuale"
INDEX_NAME = "IndiceHelp.txt"
START_PAGE = "introduzione"
MAX_TOPICS = 900
HTML_PICTURE_WIDTH = 480
PRODUCT = "Brisoval"

# The information files: source in docs/manual/info/, output.
INFO_FILES = [
    ("assistenza", "data/Help_p/InfoBRAsst.rtf"),
    ("disinstallare", "data/Help_p/InfoDisinstallaSoftware.rtf"),
    ("chiavetta_usb", "data/Help_p/InfoBRPortable.rtf"),
    ("licenza", "data/Help_p/InfoBRLicenza.rtf"),
]
FEATURES = ("caratteristiche", "data/Help_p/CaratteristicheBrisoval.pdf")
# The side-help pages of the windows' help panels: docs/manual/sidehelp/<prefix>.md gives
# data/Help/<prefix><number>.rtf, the number of two digits at least.
SIDE_HELP_DIR = "sidehelp"
SIDE_HELP_OUT = "data/Help"
# The help pages of the master archives' fields: docs/manual/sidehelp/campi/<archive>.md gives
# data/Help/<information name>.rtf, the name the field's help panel looks for ("C_Cap" is the
# clients' "CAP"): the archive's letter, "_" and the field's name reduced to letters and digits.
FIELD_HELP_DIR = "campi"
FIELD_HELP_NAME = re.compile(r"^[ACFP]_[A-Za-z0-9_-]+$")
MANUAL_PDF = "data/Help_p/Manuale.pdf"
MANUAL_RTF = "data/Help/PelmarwMan.rtf"

# Characters outside Windows-1252 written as their nearest plain form (the index, the PDF's
# standard fonts and the rich text's code page all are Windows-1252).
PLAIN_FORMS = {"\u2192": "->", "\u2190": "<-", "\u2264": "<=", "\u2265": ">=", "\u00a0": " ",
               "\u2212": "-", "\u2009": " ", "\u202f": " "}


class SourceError(Exception):
    pass


# ----------------------------------------------------------------------------------------------
# Reading the pages

class Page:
    def __init__(self, path, title, blocks, source):
        self.path = path        # "vendite/incasso_documento"
        self.title = title
        self.blocks = blocks
        self.source = source    # file name for messages
        self.children = []      # the pages under this one in the index

    @property
    def html_name(self):
        return self.path + ".html"

    @property
    def index_name(self):
        return self.path.replace("/", "\\") + ".html"

    @property
    def anchor(self):
        return "p_" + re.sub(r"[^A-Za-z0-9]", "_", self.path)


INLINE = re.compile(r"!\[(?P<icap>[^\]]*)\]\((?P<isrc>[^)\s]+)\)"
                    r"|\[(?P<ltext>[^\]]+)\]\((?P<lref>[^)\s]+)\)"
                    r"|\*\*(?P<bold>.+?)\*\*"
                    r"|`(?P<code>[^`]+)`")


def plain(text, where):
    """The text with the few characters outside Windows-1252 in their plain form."""
    out = "".join(PLAIN_FORMS.get(c, c) for c in text)
    try:
        out.encode("cp1252")
    except UnicodeEncodeError as e:
        raise SourceError("%s: character %r is not in Windows-1252" % (where, out[e.start]))
    return out


def parse_inline(text, where):
    """Runs of (kind, text, target): kind "text", "bold", "code", "link"."""
    runs = []
    pos = 0
    for m in INLINE.finditer(text):
        if m.start() > pos:
            runs.append(("text", text[pos:m.start()], None))
        if m.group("isrc"):
            raise SourceError("%s: a picture stands on a line of its own" % where)
        if m.group("ltext"):
            runs.append(("link", m.group("ltext"), m.group("lref")))
        elif m.group("bold"):
            runs.append(("bold", m.group("bold"), None))
        else:
            runs.append(("code", m.group("code"), None))
        pos = m.end()
    if pos < len(text):
        runs.append(("text", text[pos:], None))
    return [(k, plain(t, where), r) for k, t, r in runs]


LIST_ITEM = re.compile(r"^\s*[-*]\s+(.*)$")
NUMBERED = re.compile(r"^\s*(\d+)[.)]\s+(.*)$")
PICTURE = re.compile(r"^!\[(?P<cap>[^\]]*)\]\((?P<src>[^)\s]+)\)\s*$")


def parse_page(path, text, source):
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    while lines and not lines[0].strip():
        lines.pop(0)
    if not lines or not lines[0].startswith("# "):
        raise SourceError("%s:1: the first line is the page title, \"# Title\"" % source)
    title = plain(lines[0][2:].strip(), source + ":1")
    blocks = []
    para = []
    items = None  # (kind, [[number, text], ...])

    def flush():
        nonlocal para, items
        if para:
            blocks.append(("p", parse_inline(" ".join(para), where)))
            para = []
        if items:
            kind, entries = items
            blocks.append((kind, [(n, parse_inline(t, where)) for n, t in entries]))
            items = None

    for number, raw in enumerate(lines[1:], start=2):
        where = "%s:%d" % (source, number)
        line = raw.rstrip()
        stripped = line.strip()
        if not stripped:
            flush()
            continue
        heading = re.match(r"^(#{2,4})\s+(.*)$", stripped)
        picture = PICTURE.match(stripped)
        bullet = LIST_ITEM.match(line)
        step = NUMBERED.match(line)
        if heading:
            flush()
            kind = "h2" if len(heading.group(1)) == 2 else "h3"
            blocks.append((kind, parse_inline(heading.group(2).strip(), where)))
        elif stripped.startswith("# "):
            raise SourceError("%s: only the first line is a \"# \" title" % where)
        elif picture:
            flush()
            blocks.append(("img", plain(picture.group("cap"), where), picture.group("src"), where))
        elif bullet or step:
            kind = "ul" if bullet else "ol"
            if para or (items and items[0] != kind):
                flush()
            if not items:
                items = (kind, [])
            items[1].append([None, bullet.group(1)] if bullet else [step.group(1), step.group(2)])
        elif items:
            items[1][-1][1] += " " + stripped  # a wrapped item
        else:
            para.append(stripped)
    where = source
    flush()
    return Page(path, title, blocks, source)


def read_pages():
    pages = {}
    for folder, dirs, files in os.walk(SOURCES):
        dirs[:] = sorted(d for d in dirs if d not in ("info", "img", SIDE_HELP_DIR))
        for name in sorted(files):
            if not name.endswith(".md"):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, SOURCES).replace(os.sep, "/")[:-3]
            if rel == "README":
                continue
            with open(full, encoding="utf-8") as f:
                pages[rel] = parse_page(rel, f.read(), "docs/manual/" + rel + ".md")
    if START_PAGE not in pages:
        raise SourceError("docs/manual/%s.md is missing: the start page" % START_PAGE)
    # The index shows only titles: each title names its own page.
    by_title = {}
    for rel in sorted(pages):
        other = by_title.setdefault(pages[rel].title, rel)
        if other != rel:
            raise SourceError("docs/manual/%s.md and docs/manual/%s.md have the same title \"%s\": "
                              "the index would show it twice" % (other, rel, pages[rel].title))
    return pages


def read_info(name):
    source = "docs/manual/info/%s.md" % name
    with open(os.path.join(ROOT, source), encoding="utf-8") as f:
        return parse_page("info/" + name, f.read(), source)


# ----------------------------------------------------------------------------------------------
# Links and pictures

def resolve_link(target, pages, where):
    """The page a link names, or None for an outside address."""
    if "://" in target or target.startswith("mailto:"):
        return None
    if target in pages:
        return pages[target]
    raise SourceError("%s: the link to \"%s\" names no page of docs/manual/" % (where, target))


def picture_file(src, where):
    name = src.replace("\\", "/")
    if not re.match(r"^img/[A-Za-z0-9_.-]+\.png$", name):
        raise SourceError("%s: a picture is img/<name>.png, not \"%s\"" % (where, src))
    full = os.path.join(SOURCES, name)
    if not os.path.isfile(full):
        raise SourceError("%s: the picture docs/manual/%s is missing" % (where, name))
    return name, full


def relative_href(from_page, to_path):
    depth = from_page.path.count("/")
    return "../" * depth + to_path


# ----------------------------------------------------------------------------------------------
# The index tree

def sort_key(title):
    folded = unicodedata.normalize("NFKD", title)
    return "".join(c for c in folded if not unicodedata.combining(c)).casefold()


def build_tree(pages):
    """The pages in the order of the index, as (depth, page); each page's children in
    page.children."""
    path = os.path.join(SOURCES, "indice.txt")
    listed = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f.read().split("\n"), start=1):
            line = raw.rstrip()
            if not line.strip() or line.lstrip().startswith(";"):
                continue
            depth = len(line) - len(line.lstrip("\t"))
            name = line.strip()
            if name not in pages:
                raise SourceError("docs/manual/indice.txt:%d: no page docs/manual/%s.md" % (number, name))
            listed.append((depth, name))

    children = {None: []}
    parent_of = {}
    stack = []
    for depth, name in listed:
        if name in parent_of:
            raise SourceError("docs/manual/indice.txt: %s is listed twice" % name)
        if depth > len(stack):
            raise SourceError("docs/manual/indice.txt: %s is indented past its parent" % name)
        stack = stack[:depth]
        parent = stack[-1] if stack else None
        parent_of[name] = parent
        children.setdefault(parent, []).append(name)
        children.setdefault(name, [])
        stack.append(name)

    # The rest, shallow pages first so a folder's page is placed before the pages inside it.
    rest = sorted((p for p in pages if p not in parent_of), key=lambda p: (p.count("/"), p))
    unlisted = {}
    for name in rest:
        parent = None
        folder = name
        while "/" in folder:
            folder = folder.rsplit("/", 1)[0]
            if folder in parent_of:
                parent = folder
                break
        parent_of[name] = parent
        children.setdefault(name, [])
        unlisted.setdefault(parent, []).append(name)
    for parent, names in unlisted.items():
        names.sort(key=lambda p: (sort_key(pages[p].title), p))
        children.setdefault(parent, []).extend(names)

    for name in children:
        if name is not None:
            pages[name].children = [pages[c] for c in children[name]]
    order = []

    def walk(node, depth):
        for child in children.get(node, []):
            order.append((depth, pages[child]))
            walk(child, depth + 1)

    walk(None, 0)
    if len(order) > MAX_TOPICS:
        raise SourceError("the index holds %d pages, more than %d" % (len(order), MAX_TOPICS))
    return order


CHILDREN_HEADING = "In questo argomento"


def add_children_list(page):
    """A page with pages under it in the index ends with links to them, so no page writer lists
    them by hand and none is left out."""
    if page.children:
        page.blocks = page.blocks + [
            ("h2", [("text", CHILDREN_HEADING, None)]),
            ("ul", [(None, [("link", child.title, child.path)]) for child in page.children])]


def index_text(order):
    lines = ["\t" * depth + "%d|%s|%s" % (n, page.title, page.index_name)
             for n, (depth, page) in enumerate(order, start=1)]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


# ----------------------------------------------------------------------------------------------
# HTML

def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def html_runs(page, runs, pages, where):
    out = []
    for kind, text, target in runs:
        if kind == "text":
            out.append(esc(text))
        elif kind == "bold":
            out.append("<b>%s</b>" % esc(text))
        elif kind == "code":
            out.append("<tt>%s</tt>" % esc(text))
        else:
            linked = resolve_link(target, pages, where)
            href = target if linked is None else relative_href(page, linked.html_name)
            out.append('<a href="%s">%s</a>' % (esc(href), esc(text)))
    return "".join(out)


def topic_trail(page, pages):
    """The pages above this one, from the start page down: the folders' own pages."""
    trail = [pages[START_PAGE]] if page.path != START_PAGE else []
    parts = page.path.split("/")
    for n in range(1, len(parts)):
        folder = "/".join(parts[:n])
        if folder in pages:
            trail.append(pages[folder])
    return trail


def page_html(page, pages):
    where = page.source
    body = []
    trail = topic_trail(page, pages)
    if trail:
        links = " &gt; ".join('<a href="%s">%s</a>' % (esc(relative_href(page, p.html_name)), esc(p.title))
                              for p in trail)
        body.append('<p class="trail"><small>%s</small></p>' % links)
    body.append("<h1>%s</h1>" % esc(page.title))
    for block in page.blocks:
        kind = block[0]
        if kind in ("h2", "h3", "p"):
            body.append("<%s>%s</%s>" % (kind, html_runs(page, block[1], pages, where), kind))
        elif kind in ("ul", "ol"):
            items = "".join("<li>%s</li>" % html_runs(page, runs, pages, where) for _, runs in block[1])
            start = block[1][0][0] if kind == "ol" and block[1][0][0] not in (None, "1") else None
            body.append("<%s%s>%s</%s>" % (kind, ' start="%s"' % start if start else "", items, kind))
        elif kind == "img":
            name, full = picture_file(block[2], block[3])
            with PilImage.open(full) as picture:
                w, h = picture.size
            # The help window's page is about 500 pixels wide: a wider picture is shown smaller.
            shown = min(w, HTML_PICTURE_WIDTH)
            body.append('<p align="center"><img src="%s" alt="%s" width="%d" height="%d"><br><i>%s</i></p>'
                        % (esc(relative_href(page, name)), esc(block[1]), shown, round(h * shown / w),
                           esc(block[1])))
    return ("<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
            "<title>%s</title>\n</head>\n<body>\n%s\n</body>\n</html>\n"
            % (esc(page.title), "\n".join(body))).encode("utf-8")


# ----------------------------------------------------------------------------------------------
# Rich text (the subset the program's own reader takes: bold, font size, paragraphs and indents,
# tabs, \bullet, \'hh)

def rtf_escape(text):
    return shipped.rich_text.escape(text)


def rtf_runs(runs):
    out = []
    for kind, text, _ in runs:
        if kind == "bold":
            out.append("\\b %s\\b0 " % rtf_escape(text))
        else:
            out.append(rtf_escape(text))
    return "".join(out)


def rtf_page(page, level):
    title_size = {0: 32, 1: 28}.get(level, 26)
    out = ["\\pard\\sb240\\sa120\\b\\fs%d %s\\b0\\fs20\\par\r\n" % (title_size, rtf_escape(page.title))]
    for block in page.blocks:
        kind = block[0]
        if kind in ("h2", "h3"):
            size = 24 if kind == "h2" else 22
            out.append("\\pard\\sb200\\sa60\\b\\fs%d %s\\b0\\fs20\\par\r\n" % (size, rtf_runs(block[1])))
        elif kind == "p":
            out.append("\\pard\\sa120 %s\\par\r\n" % rtf_runs(block[1]))
        elif kind in ("ul", "ol"):
            for n, (number, runs) in enumerate(block[1], start=1):
                mark = "\\bullet" if kind == "ul" else "%s." % (number or n)
                out.append("\\pard\\li360\\fi-360\\sa60 %s\\tab %s\\par\r\n" % (mark, rtf_runs(runs)))
        elif kind == "img":
            out.append("\\pard\\qc\\sa120 [%s]\\par\r\n" % rtf_escape(block[1]))
    return "".join(out)


def rtf_document(parts):
    head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\pard\\f0\\fs20\r\n"
    return (head + "".join(parts) + "}\r\n").encode("ascii")


# ----------------------------------------------------------------------------------------------
# PDF

def pdf_styles():
    base = getSampleStyleSheet()
    body = ParagraphStyle("Corpo", parent=base["BodyText"], fontName="Helvetica", fontSize=10, leading=13.5,
                          spaceAfter=5)
    return {
        "title": ParagraphStyle("Copertina", parent=base["Title"], fontName="Helvetica-Bold", fontSize=26,
                                leading=32, alignment=TA_CENTER, spaceAfter=12),
        "subtitle": ParagraphStyle("Sottotitolo", parent=body, fontSize=13, leading=17, alignment=TA_CENTER),
        "h0": ParagraphStyle("Livello0", parent=base["Heading1"], fontName="Helvetica-Bold", fontSize=18,
                             leading=22, spaceBefore=0, spaceAfter=10),
        "h1": ParagraphStyle("Livello1", parent=base["Heading2"], fontName="Helvetica-Bold", fontSize=14.5,
                             leading=18, spaceBefore=14, spaceAfter=6),
        "h2": ParagraphStyle("Livello2", parent=base["Heading3"], fontName="Helvetica-Bold", fontSize=12.5,
                             leading=16, spaceBefore=12, spaceAfter=5),
        "section": ParagraphStyle("Sezione", parent=body, fontName="Helvetica-Bold", fontSize=11, leading=14,
                                  spaceBefore=8, spaceAfter=3),
        "minor": ParagraphStyle("Minore", parent=body, fontName="Helvetica-BoldOblique", spaceBefore=4),
        "body": body,
        "item": ParagraphStyle("Voce", parent=body, leftIndent=16, bulletIndent=4, spaceAfter=2),
        "caption": ParagraphStyle("Didascalia", parent=body, fontName="Helvetica-Oblique", fontSize=9,
                                  alignment=TA_CENTER, spaceAfter=8),
        "toc0": ParagraphStyle("Indice0", parent=body, fontName="Helvetica-Bold", leftIndent=0, spaceBefore=4,
                               spaceAfter=1),
        "toc1": ParagraphStyle("Indice1", parent=body, leftIndent=14, fontSize=9.5, leading=12, spaceAfter=0),
        "toc2": ParagraphStyle("Indice2", parent=body, leftIndent=28, fontSize=9, leading=11.5, spaceAfter=0),
    }


def pdf_esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def pdf_runs(runs, pages, where, in_manual):
    out = []
    for kind, text, target in runs:
        if kind == "bold":
            out.append("<b>%s</b>" % pdf_esc(text))
        elif kind == "code":
            out.append('<font face="Courier">%s</font>' % pdf_esc(text))
        elif kind == "link":
            linked = resolve_link(target, pages, where) if in_manual else None
            if linked is not None:
                out.append('<a href="#%s" color="#1a4f9c">%s</a>' % (linked.anchor, pdf_esc(text)))
            elif "://" in target:
                out.append('<a href="%s" color="#1a4f9c">%s</a>' % (pdf_esc(target), pdf_esc(text)))
            else:
                out.append(pdf_esc(text))
        else:
            out.append(pdf_esc(text))
    return "".join(out)


def pdf_picture(src, caption, where, styles, width):
    _, full = picture_file(src, where)
    with PilImage.open(full) as picture:
        w, h = picture.size
    scale = min(1.0, width / (w * 0.75)) * 0.75  # pixels at 96 dpi, never enlarged
    return KeepTogether([Image(full, width=w * scale, height=h * scale),
                         Paragraph(pdf_esc(caption), styles["caption"])])


PDF_BLOCK_STYLES = {"h2": "section", "h3": "minor", "p": "body"}


def pdf_page_flowables(page, level, pages, styles, width, in_manual=True):
    where = page.source
    heading = styles["h%d" % min(level, 2)]
    flow = [Paragraph('<a name="%s"/>%s' % (page.anchor, pdf_esc(page.title)), heading)]
    if in_manual:  # a topic of the manual's table of contents
        flow[0].toc_anchor = page.anchor
    for block in page.blocks:
        kind = block[0]
        if kind in PDF_BLOCK_STYLES:
            flow.append(Paragraph(pdf_runs(block[1], pages, where, in_manual), styles[PDF_BLOCK_STYLES[kind]]))
        elif kind in ("ul", "ol"):
            for n, (number, runs) in enumerate(block[1], start=1):
                mark = "\u2022" if kind == "ul" else "%s." % (number or n)
                flow.append(Paragraph(pdf_runs(runs, pages, where, in_manual), styles["item"],
                                      bulletText=mark))
        elif kind == "img":
            flow.append(pdf_picture(block[2], block[1], block[3], styles, width))
    return flow


class OnePassContents(TableOfContents):
    """The manual's table of contents, typeset once with the pages after it.

    Its entries are known before any page is laid out (the order of the index), and an entry's
    height does not depend on its page number, which is drawn after the entry's last line. So
    the entries are laid out at once, each ending in a form (a PDF drawing referenced before it
    is defined); when the entry's page is laid out, its form is drawn with the dots and the page
    number, as the entry would have drawn them had the number been known."""

    def __init__(self, entries, **kwds):
        super().__init__(**kwds)
        self._lastEntries = list(entries)  # what wrap() lays out
        self._ends = {}  # anchor -> (x, y, available width, style) where the entry's text ends

    @staticmethod
    def form_name(anchor):
        return "toc_" + anchor

    def wrap(self, availWidth, availHeight):
        size = super().wrap(availWidth, availHeight)

        def entry_end(canvas, kind, label):
            _, level, key = label.split(",")
            anchor = literal_eval(key)
            style = self.getLevelStyle(int(level))
            x, y = canvas._curr_tx_info["cur_x"], canvas._curr_tx_info["cur_y"]
            self._ends[anchor] = (x, y, availWidth, style)
            canvas.doForm(self.form_name(anchor))
            digits = stringWidth("000", style.fontName, style.fontSize)
            canvas.linkRect("", anchor, (availWidth - digits, y, availWidth, y + style.leading), relative=1)

        self.canv.drawTOCEntryEnd = entry_end
        return size

    def draw_page_number(self, canvas, anchor, page):
        """The form of an entry: dots from the end of its text to its page number."""
        x, y, width, style = self._ends[anchor]
        number = str(page)
        number_width = stringWidth(number, style.fontName, style.fontSize)
        dot = " . "
        dots = max(0, int((width - x - number_width) / stringWidth(dot, style.fontName, style.fontSize)))
        canvas.beginForm(self.form_name(anchor))
        text = canvas.beginText(width - dots * stringWidth(dot, style.fontName, style.fontSize) - number_width, y)
        text.setFont(style.fontName, style.fontSize)
        text.setFillColor(style.textColor)
        text.textLine(dots * dot + number)
        canvas.drawText(text)
        canvas.endForm()


class ManualDoc(SimpleDocTemplate):
    contents = None  # the OnePassContents of the document, if it has one

    def afterFlowable(self, flowable):
        anchor = getattr(flowable, "toc_anchor", None)
        if anchor is not None and self.contents is not None:
            self.contents.draw_page_number(self.canv, anchor, self.page)


def pdf_bytes(story, title, footer, cover=False, contents=None):
    out = io.BytesIO()
    doc = ManualDoc(out, pagesize=A4, leftMargin=2.2 * cm, rightMargin=2.2 * cm, topMargin=2 * cm,
                    bottomMargin=2 * cm, title=title, author=PRODUCT, subject=title, creator=PRODUCT,
                    producer=PRODUCT, invariant=1)
    doc.contents = contents

    def on_page(canvas, document):
        canvas.saveState()
        canvas.setFont("Helvetica", 8)
        canvas.setFillColor(colors.grey)
        canvas.drawString(2.2 * cm, 1.2 * cm, footer)
        canvas.drawRightString(A4[0] - 2.2 * cm, 1.2 * cm, "pagina %d" % document.page)
        canvas.restoreState()

    doc.build(story, onFirstPage=(lambda canvas, document: None) if cover else on_page, onLaterPages=on_page)
    return out.getvalue()


def manual_pdf(order, pages):
    styles = pdf_styles()
    width = A4[0] - 4.4 * cm
    toc = OnePassContents([(min(depth, 2), pdf_esc(page.title), 0, page.anchor) for depth, page in order])
    toc.levelStyles = [styles["toc0"], styles["toc1"], styles["toc2"]]
    toc.dotsMinLevel = 0
    story = [Spacer(1, 6 * cm), Paragraph(PRODUCT, styles["title"]),
             Paragraph("Manuale del programma", styles["subtitle"]), PageBreak(),
             Paragraph("Indice", styles["h0"]), toc]
    for depth, page in order:
        if depth == 0:
            story.append(PageBreak())
        story.extend(pdf_page_flowables(page, depth, pages, styles, width))
    return pdf_bytes(story, "Manuale di " + PRODUCT, "Manuale di " + PRODUCT, cover=True, contents=toc)


def features_pdf(page):
    flow = pdf_page_flowables(page, 0, {}, pdf_styles(), A4[0] - 4.4 * cm, in_manual=False)
    return pdf_bytes(flow, page.title, PRODUCT + " - " + page.title)


# ----------------------------------------------------------------------------------------------
# Side-help pages: one source a window, one short page a help number

SIDE_HELP_ENTRY = re.compile(r"^## (?P<keys>.+?):\s+(?P<title>\S.*)$")
SIDE_HELP_KEY = re.compile(r"^(?P<number>\d{1,6})\s+(?P<name>[A-Za-z_][A-Za-z0-9_]*)$")


def side_help_prefixes():
    folder = os.path.join(SOURCES, SIDE_HELP_DIR)
    if not os.path.isdir(folder):
        return []
    return sorted(name[:-3] for name in os.listdir(folder) if name.endswith(".md"))


def side_help_entries(owner, source, lines, form, parse_keys):
    """The pages of a side-help source: "## <keys>: <title>" headings after its first line, each
    followed by its text; parse_keys (the keys' text, the line number) gives the entry's keys or
    raises. Free lines before the first entry are for the source's readers."""
    entries = []
    for number, line in enumerate(lines, start=1):
        if line.startswith("## "):
            m = SIDE_HELP_ENTRY.match(line.rstrip())
            if not m:
                raise SourceError("%s:%d: an entry is \"## %s: <title>\"" % (source, number, form))
            entries.append([parse_keys(m.group("keys"), number), m.group("title"), number, []])
        elif entries:
            entries[-1][3].append(line)
        elif line.strip() and number > 1 and line.startswith("#"):
            raise SourceError("%s:%d: only \"## \" entries follow the first line" % (source, number))
    return [(keys, side_help_page(owner, title, body, "%s:%d" % (source, number)))
            for keys, title, number, body in entries]


def read_source_lines(source):
    with open(os.path.join(ROOT, source), encoding="utf-8") as f:
        return f.read().replace("\r\n", "\n").split("\n")


def read_side_help(prefix):
    """The entries of a window's side help: (numbers with their controls, page).

    A source starts with "# <prefix>" and free lines for its readers; each entry is a heading
    "## <number> <control>, <number> <control>: <title>" (the controls that carry the number in
    the window, so a renumbered window shows in its census test), then the page's paragraphs,
    "- item" bullets and **bold**, as the manual's pages have them."""
    source = "docs/manual/%s/%s.md" % (SIDE_HELP_DIR, prefix)
    lines = read_source_lines(source)
    if not lines or lines[0].strip() != "# " + prefix:
        raise SourceError("%s:1: the first line is \"# %s\"" % (source, prefix))
    numbers = {}

    def parse_keys(text, number):
        keys = []
        for key in text.split(","):
            k = SIDE_HELP_KEY.match(key.strip())
            if not k:
                raise SourceError("%s:%d: \"%s\" is not \"<number> <control>\"" % (source, number, key.strip()))
            keys.append((int(k.group("number")), k.group("name")))
        for n, _ in keys:
            if n in numbers and numbers[n] != number:
                raise SourceError("%s:%d: number %d already has its page at line %d" % (source, number, n, numbers[n]))
            numbers[n] = number
        return keys

    return side_help_entries(prefix, source, lines, "<number> <control>, ...", parse_keys)


def side_help_rtf(page):
    """A page of a help panel: its title on the first line (a control's hint shows it), then its
    text, in the panel's small type."""
    out = ["\\pard\\sa60\\b %s\\b0\\par\r\n" % rtf_escape(page.title)]
    for block in page.blocks:
        if block[0] == "p":
            out.append("\\pard\\sa60 %s\\par\r\n" % rtf_runs(block[1]))
        else:
            for n, (number, runs) in enumerate(block[1], start=1):
                mark = "\\bullet" if block[0] == "ul" else "%s." % (number or n)
                out.append("\\pard\\li240\\fi-240\\sa40 %s\\tab %s\\par\r\n" % (mark, rtf_runs(runs)))
    head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\pard\\f0\\fs18\r\n"
    return (head + "".join(out) + "}\r\n").encode("ascii")


def field_help_sources():
    folder = os.path.join(SOURCES, SIDE_HELP_DIR, FIELD_HELP_DIR)
    if not os.path.isdir(folder):
        return []
    return sorted(name[:-3] for name in os.listdir(folder) if name.endswith(".md"))


def read_field_help(archive):
    """The entries of an archive's field help: (information names, page).

    A source starts with "# <title>" and free lines for its readers; each entry is a heading
    "## <name>, <name>: <title>" (the information names of the fields the page serves, as the
    help panel looks for "<name>.rtf"), then the page's paragraphs and "- item" bullets."""
    source = "docs/manual/%s/%s/%s.md" % (SIDE_HELP_DIR, FIELD_HELP_DIR, archive)
    lines = read_source_lines(source)
    if not lines or not lines[0].startswith("# "):
        raise SourceError("%s:1: the first line is \"# <title>\"" % source)

    def parse_keys(text, number):
        names = [key.strip() for key in text.split(",")]
        for name in names:
            if not FIELD_HELP_NAME.match(name):
                raise SourceError("%s:%d: \"%s\" is not an information name (\"C_Cap\")" % (source, number, name))
        return names

    return side_help_entries(archive, source, lines, "<name>, ...", parse_keys)


def side_help_page(owner, title, body, where):
    page = parse_page(owner, "# %s\n%s" % (title, "\n".join(body)), where)
    if any(block[0] not in ("p", "ul", "ol") for block in page.blocks):
        raise SourceError("%s: a side-help page holds paragraphs and lists only" % where)
    if not page.blocks:
        raise SourceError("%s: the page of \"%s\" has no text" % (where, title))
    return page


def side_help_files():
    files = {}
    for prefix in side_help_prefixes():
        for keys, page in read_side_help(prefix):
            data = side_help_rtf(page)
            for number in sorted({n for n, _ in keys}):
                files["%s/%s%02d.rtf" % (SIDE_HELP_OUT, prefix, number)] = data
    made = {}
    for archive in field_help_sources():
        for names, page in read_field_help(archive):
            for name in names:
                if name in made:
                    raise SourceError("docs/manual/%s/%s/%s.md: %s already has its page in %s.md"
                                      % (SIDE_HELP_DIR, FIELD_HELP_DIR, archive, name, made[name]))
                made[name] = archive
                files["%s/%s.rtf" % (SIDE_HELP_OUT, name)] = side_help_rtf(page)
    return files


# ----------------------------------------------------------------------------------------------
# All outputs

def manual_files():
    """The help window's pages, pictures and index, the PDF and the rich-text manual."""
    pages = read_pages()
    order = build_tree(pages)
    for page in pages.values():
        add_children_list(page)
    files = {}
    pictures = set()
    for page in pages.values():
        files["%s/%s" % (MANUAL_OUT, page.html_name)] = page_html(page, pages)
        for block in page.blocks:
            if block[0] == "img":
                pictures.add(picture_file(block[2], block[3]))
    for name, full in sorted(pictures):
        with open(full, "rb") as f:
            files["%s/%s" % (MANUAL_OUT, name)] = f.read()
    files["%s/%s" % (MANUAL_OUT, INDEX_NAME)] = index_text(order)
    files[MANUAL_PDF] = manual_pdf(order, pages)
    files[MANUAL_RTF] = rtf_document(rtf_page(page, depth) + "\\pard\\par\r\n" for depth, page in order)
    return files


def info_files():
    """The information files of the "Help" menu and the features document."""
    files = {}
    for name, out in INFO_FILES:
        files[out] = rtf_document([rtf_page(read_info(name), 0)])
    name, out = FEATURES
    files[out] = features_pdf(read_info(name))
    return files


def outputs():
    """Every output file: relative path -> bytes. A maker of more files adds its own here."""
    files = {}
    for part in (manual_files(), info_files(), side_help_files(), shipped.outputs(ROOT)):
        files.update(part)
    return files


def owned_files():
    """The files now in the places the tool writes whole: data/Manuale, and in data/Help the
    numbered pages of every window that has a side-help source and the fields' help pages."""
    found = set()
    for folder, _, names in os.walk(os.path.join(ROOT, MANUAL_OUT)):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), ROOT).replace(os.sep, "/"))
    numbered = re.compile(r"^(%s)\d+\.rtf$" % "|".join(re.escape(p) for p in side_help_prefixes()))
    out = os.path.join(ROOT, SIDE_HELP_OUT)
    if os.path.isdir(out):
        for name in os.listdir(out):
            if (side_help_prefixes() and numbered.match(name)) or \
                    (field_help_sources() and name.endswith(".rtf") and FIELD_HELP_NAME.match(name[:-4])):
                found.add("%s/%s" % (SIDE_HELP_OUT, name))
    return found


def copy_pictures():
    """The manual's pictures drawn by the tests, into the sources; the names copied."""
    shots = os.environ.get("BRISOVAL_SHOTS_DIR") or os.path.join(ROOT, "build", "shots")
    copied = []
    for name in sorted(os.listdir(shots)) if os.path.isdir(shots) else []:
        m = re.match(r"^Manuale_([A-Za-z0-9_.-]+\.png)$", name)
        if not m:
            continue
        with open(os.path.join(shots, name), "rb") as f:
            data = f.read()
        target = os.path.join(SOURCES, "img", m.group(1))
        with open(target + ".tmp", "wb") as f:
            f.write(data)
        os.replace(target + ".tmp", target)
        copied.append(m.group(1))
    return copied


def main(argv):
    if "--pictures" in argv[1:]:
        copied = copy_pictures()
        print("make_manual.py: %s" % (", ".join(copied) if copied else "no build/shots/Manuale_*.png: run the tests"))
        return 0 if copied else 1
    check = "--check" in argv[1:]
    try:
        files = outputs()
    except (SourceError, OSError) + shipped.SourceErrors as e:
        print("make_manual.py: %s" % e, file=sys.stderr)
        return 1
    stale = sorted(owned_files() - set(files))
    differing = []
    for rel, data in sorted(files.items()):
        full = os.path.join(ROOT, rel)
        try:
            with open(full, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if same:
            continue
        if check:
            differing.append(rel)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full + ".tmp", "wb") as f:
            f.write(data)
        os.replace(full + ".tmp", full)
    if check:
        for rel in differing:
            print("make_manual.py: %s differs from what its source under docs/ gives" % rel, file=sys.stderr)
        for rel in stale:
            print("make_manual.py: %s is made by no page of docs/manual/" % rel, file=sys.stderr)
        if differing or stale:
            print("make_manual.py: run python3 scripts/make_manual.py and commit data/", file=sys.stderr)
            return 1
        return 0
    for rel in stale:
        os.remove(os.path.join(ROOT, rel))
    for folder, _, _ in sorted(os.walk(os.path.join(ROOT, MANUAL_OUT)), reverse=True):
        if not os.listdir(folder):
            os.rmdir(folder)
    print("make_manual.py: %d pages, %d files written or kept" % (sum(1 for r in files if r.endswith(".html")),
                                                                  len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
